#!/usr/bin/env bash
# download_test.sh ZIP PROGRAM: the Windows download holds exactly the
# program and its text, and the program in it is the one built (and checked
# by WindowsProgramFile) byte for byte.
set -euo pipefail
zip=$1 program=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
names=$(zipinfo -1 "$zip" | sort | xargs)
[[ $names == "README.txt varnelo.exe" ]] || fail "$zip holds: $names"
cmp -s <(unzip -p "$zip" varnelo.exe) "$program" || fail "the program in $zip is not $program"
unzip -p "$zip" README.txt | grep -q "需要" || fail "the text has no Chinese part"
unzip -p "$zip" README.txt | grep -q "Needs:" || fail "the text has no English part"
echo "PASS: $zip"
