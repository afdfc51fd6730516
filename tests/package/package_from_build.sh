# shellcheck shell=bash
# Library for the package tests: the Debian package cpack makes from a build.

# package_from_build BUILD DIR LOG: makes the package of BUILD (its hosts, its
# build type) in DIR, cpack's output in LOG, and prints its path.
package_from_build() {
  cpack --config "$1/CPackConfig.cmake" -B "$2" >"$3" 2>&1 || fail "cpack failed: $(tail -n 5 "$3")"
  local deb
  deb=$(find "$2" -maxdepth 1 -name 'varnelo_*.deb')
  [[ -f $deb ]] || fail "cpack made no package: $(ls "$2")"
  echo "$deb"
}
