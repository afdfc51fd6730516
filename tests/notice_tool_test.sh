#!/usr/bin/env bash
# notice_tool_test.sh TOOL VERSION: the publishers' notice tool writes GBK with the
# markers in their places, reads back what it wrote, and refuses what the
# program would misread.
set -uo pipefail
tool=$1
version=$2  # the project's version, as this build was configured
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A good notice: GBK bytes, fields in place, and what the program will read.
if ! "$tool" 3.0 'http://例子.example/下载 v3.exe' "$work/notice.txt" >"$work/out" 2>&1; then
  fail "a good notice was refused: $(cat "$work/out")"
fi
expected=$(printf '【dez开始】3.0【dez结束】http://例子.example/下载 v3.exe【dez地址】\r\n' | iconv -f UTF-8 -t GBK | xxd -p)
[[ $(xxd -p "$work/notice.txt") == "$expected" ]] || fail "the notice's bytes: $(xxd "$work/notice.txt")"
grep -qx '  version: 3.0 (not this build.s: it asks to update)' "$work/out" || fail "version line: $(cat "$work/out")"
grep -qx '  download address: http://例子.example/下载 v3.exe (shown, but never opened: .*)' "$work/out" ||
  fail "address line: $(cat "$work/out")"
"$tool" 3.0 'https://例子.example/v3.exe' "$work/notice.txt" | grep -qx '  download address: https://例子.example/v3.exe' ||
  fail "an address the program opens is said to be refused"
"$tool" "$version" http://x/ "$work/current.txt" | grep -qx "  version: $version (this build.s own: it starts)" ||
  fail "$version, the project's version, is not this build's own"

# Refused, with a message and a non-zero exit, and nothing written.
refused() {  # refused WHY VERSION ADDRESS
  local status=0
  "$tool" "$2" "$3" "$work/refused.txt" >"$work/out" 2>&1 || status=$?
  ((status != 0)) || fail "$1: accepted"
  grep -q '^varnelo-notice: ' "$work/out" || fail "$1: no message: $(cat "$work/out")"
  [[ ! -e $work/refused.txt ]] || fail "$1: a file was written"
  rm -f "$work/refused.txt"
}
refused "an address GBK cannot hold" 3.0 'http://x/😀'
refused "a version GBK cannot hold" '3.0ß' http://x/
refused "a marker in the version" '3.0【dez结束】' http://x/
refused "a marker in other case in the address" 3.0 'http://x/【DEZ地址】'
refused "a version start marker in the address" 3.0 '【dez开始】'
refused "an empty version" '' http://x/
((failures == 0)) && echo "PASS: notice tool"
