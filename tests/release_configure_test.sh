#!/usr/bin/env bash
# release_configure_test.sh SOURCE: the deployment recipe of the README
# configures on a machine without the libraries that only tests and the demo
# services use: cpp-httplib is hidden from pkg-config here.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/pc"
for dir in $(pkg-config --variable pc_path pkg-config | tr : ' '); do
  [[ -d $dir ]] || continue
  for pc in "$dir"/*.pc; do
    [[ -e $pc && $(basename "$pc") != cpp-httplib.pc ]] || continue
    [[ -e $work/pc/$(basename "$pc") ]] || ln -s "$pc" "$work/pc/"
  done
done
export PKG_CONFIG_LIBDIR=$work/pc PKG_CONFIG_PATH=
if pkg-config --exists cpp-httplib; then
  echo "FAIL: could not hide cpp-httplib from pkg-config" >&2
  exit 1
fi

if ! cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
       -DVARNELO_DEMO_SERVICES=OFF >"$work/configure.log" 2>&1; then
  cat "$work/configure.log" >&2
  echo "FAIL: the release recipe does not configure without cpp-httplib" >&2
  exit 1
fi
targets=$(cmake --build "$work/build" --target help)
grep -q '\bvarnelo$' <<<"$targets" || { echo "FAIL: no program target" >&2; exit 1; }
if grep -q 'demo' <<<"$targets"; then
  echo "FAIL: the release build still builds the demo services" >&2
  exit 1
fi
echo "PASS: the release recipe configures without the test libraries"
