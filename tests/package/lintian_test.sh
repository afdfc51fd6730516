#!/usr/bin/env bash
# lintian_test.sh BUILD: the package cpack makes from the build passes
# lintian's checks, its errors, warnings and pedantic tags alike, but for
# the tags the package's own overrides explain (data/debian/lintian-overrides).
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack failed" >&2
  exit 1
}
deb=$(find "$work" -maxdepth 1 -name 'varnelo_*.deb')
# Root is told not to run lintian; the checks read the package only.
lintian --allow-root --fail-on error,warning,pedantic --pedantic "$deb" || {
  echo "FAIL: lintian finds fault with $(basename "$deb")" >&2
  exit 1
}
echo "PASS: lintian"
