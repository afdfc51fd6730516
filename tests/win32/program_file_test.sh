#!/usr/bin/env bash
# program_file_test.sh OBJDUMP PROGRAM ENGINE FORMAT: the Windows program as
# a file: a Windows executable of that format (pei-i386 is PE32 for i386)
# for the GUI subsystem, that needs nothing but Windows' own DLLs and carries
# the skin engine built beside it byte for byte.
set -euo pipefail
objdump=$1 program=$2 engine=$3 format=$4
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

headers=$("$objdump" -p "$program")
[[ $headers == *"file format $format"* ]] || fail "$program is not $format: $(head -n 3 <<<"$headers")"
if [[ $format == pei-i386 ]]; then
  grep -q $'^Magic\t\t\t010b\t(PE32)' <<<"$headers" || fail "$program is no PE32 file"
fi
grep -q $'^Subsystem\t\t00000002\t(Windows GUI)' <<<"$headers" || fail "$program is not for the GUI subsystem"

# Windows' own DLLs, and the C runtime every Windows carries; no compiler's
# runtime (libstdc++, libgcc, winpthread) or anything else to ship beside it.
own=" kernel32.dll user32.dll gdi32.dll shell32.dll wininet.dll msvcrt.dll advapi32.dll ole32.dll oleaut32.dll "
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort -u)
[[ -n $imports ]] || fail "$program imports nothing: not a program that was linked"
for dll in $imports; do
  [[ $own == *" $dll "* ]] || fail "$program needs $dll, which Windows does not have"
done
echo "imports: $(xargs <<<"$imports")"

# The engine's bytes within the program's: found by cmake, which reads both as hex.
cmake -DPROGRAM="$program" -DENGINE="$engine" -P "$(dirname "$0")/carries_file.cmake" ||
  fail "$program does not carry $engine"
echo "PASS: $program"
