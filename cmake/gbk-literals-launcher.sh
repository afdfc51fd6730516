#!/usr/bin/env bash
# Compiler launcher for clang, whose -fexec-charset knows UTF-8 only: a
# compile that asks for GBK literals (-fexec-charset=GBK) compiles a copy of
# its source, kept beside the object, in which every non-ASCII character
# stands as the octal escapes of its GBK bytes. The copy is pure ASCII, so
# no GBK trail byte can read as a backslash or a quote; "#line" keeps the
# original's name in messages and debug information. Other compiles run as
# they come. iconv and perl come with every Debian system (libc-bin, perl-base).
set -euo pipefail

arguments=()
gbk=false source="" object=""
while (($#)); do
  case $1 in
    -fexec-charset=GBK) gbk=true ;;
    -c) source=$2; arguments+=("$1" "$2"); shift ;;
    -o) object=$2; arguments+=("$1" "$2"); shift ;;
    *) arguments+=("$1") ;;
  esac
  shift
done
if ! $gbk; then exec "${arguments[@]}"; fi
if [[ -z $source || -z $object ]]; then
  echo "gbk-literals-launcher: no -c SOURCE or -o OBJECT in: ${arguments[*]}" >&2
  exit 1
fi

copy=$object.gbk.cpp
mkdir -p "$(dirname "$copy")"
{
  printf '#line 1 "%s"\n' "$source"
  # A GBK character is a lead byte of 0x81 to 0xFE and a trail byte of 0x40
  # to 0xFE, or the single byte 0x80; iconv's output holds nothing else.
  iconv -f UTF-8 -t GBK "$source" |
    LC_ALL=C perl -pe 's/([\x81-\xFE][\x40-\xFE]|\x80)/join "", map { sprintf "\\%03o", ord } split \/\/, $1/ge'
} >"$copy.tmp"
mv "$copy.tmp" "$copy"

for i in "${!arguments[@]}"; do
  if [[ ${arguments[i]} == -c ]]; then arguments[i + 1]=$copy; fi
done
# Quoted includes beside the original still resolve.
exec "${arguments[@]}" -iquote "$(dirname "$source")"
