#!/usr/bin/env bash
# exports_test.sh OBJDUMP DLL FORMAT: the built engine is a Windows DLL of the
# given format exporting SkinH_AttachRes under its plain name and nothing
# else, with the callee-pops convention, importing only Windows' own DLLs.
set -euo pipefail
objdump=$1 dll=$2 format=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$("$objdump" -p "$dll")
grep -q "file format $format\$" <<<"$headers" || fail "$dll is not $format: $(grep 'file format' <<<"$headers")"
# The export table's names: exactly one, undecorated.
names=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -n 's/^\s*\[ *[0-9]*\] //p')
[[ $names == SkinH_AttachRes ]] || fail "exports are [$names], not SkinH_AttachRes alone"
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
for name in $imports; do
  case $name in
    kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll) ;;
    *) fail "imports $name, which Windows does not bring" ;;
  esac
done
# The function removes its six 4-byte arguments itself (ret $0x18) on 32-bit x86.
if [[ $format == pei-i386 ]]; then
  body=$("$objdump" -d "$dll" | awk '/<_SkinH_AttachRes@24>:/ {f = 1} f && /^$/ {f = 0} f')
  [[ -n $body ]] || fail "no stdcall SkinH_AttachRes@24 in the DLL"
  # shellcheck disable=SC2016  # a literal dollar: objdump's immediate
  grep -q 'ret *\$0x18' <<<"$body" || fail "SkinH_AttachRes does not return with ret \$0x18"
  ! grep -qE 'ret *$' <<<"$body" || fail "SkinH_AttachRes has a plain ret: the caller's stack would be off"
fi
echo "ok: $dll is $format, exports SkinH_AttachRes, imports: ${imports//$'\n'/ }"
