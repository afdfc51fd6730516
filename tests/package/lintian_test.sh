#!/usr/bin/env bash
# lintian_test.sh BUILD: the package cpack makes from the build passes
# lintian's checks as tools/lint-package.sh holds it to them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=tests/package/package_from_build.sh
source "$here/package_from_build.sh"
deb=$(package_from_build "$build" "$work" "$work/cpack.log")
"$here/../../tools/lint-package.sh" "$deb" || fail "lintian finds fault with $(basename "$deb")"
echo "PASS: lintian"
