#!/usr/bin/env bash
# package_test.sh BUILD: the Debian package as a user meets it. cpack makes it
# from the build; a fresh Debian 12 root gets it by `apt-get install
# ./varnelo_….deb`, its dependencies from the registry alone (and no
# recommended packages: what it depends on must suffice); the installed
# program, run there as an ordinary user on a virtual screen, shows
# MainWindow against the loopback notice and plays a demo channel
# (installed_program_test.sh); removing the package then leaves the system
# as it was before the package came. Needs root (debootstrap; skipped
# without it) and Debian's registry.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=tests/package/debian_root.sh
source "$here/debian_root.sh"
# shellcheck source=tests/package/package_from_build.sh
source "$here/package_from_build.sh"
# Without root no Debian root can be made: ctest shows the test as skipped.
if ((EUID != 0)); then
  echo "SKIP: needs root, which debootstrap and apt in the Debian root need"
  exit 77
fi
shots=$build/screenshots
mkdir -p "$shots"
# The root is large (about 1.3 GB with the package's dependencies): it is
# made anew by each run and removed after it (kept with VARNELO_KEEP_ROOT=1,
# to look into it).
place=$build/package-test
root=$place/root
trap '[[ -n ${VARNELO_KEEP_ROOT:-} ]] || rm -rf "$root"' EXIT

# The package, from this build (with its loopback demo hosts).
rm -rf "$place"
mkdir -p "$place/deb"
deb=$(package_from_build "$build" "$place/deb" "$shots/package_cpack.log")
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

make_debian_root "$root" "$shots/package_debootstrap.log"
mkdir "$root/packages"
cp "$deb" "$root/packages/"
package=/packages/$(basename "$deb")
apt_log=$shots/package_apt.log
in_root "$root" apt-get update >"$apt_log" 2>&1 || fail "apt-get update failed: $(tail -n 5 "$apt_log")"
in_root "$root" apt-get install -y --no-install-recommends "$package" >>"$apt_log" 2>&1 ||
  fail "apt-get could not install the package: $(tail -n 20 "$apt_log")"
echo "apt-get installed $(grep -c '^Setting up' "$apt_log") packages into the fresh root"

# The system with the dependencies but without the package, to compare the
# removal against; then the package again, by dpkg alone.
in_root "$root" dpkg --purge varnelo >/dev/null
in_root "$root" useradd --create-home --uid 1000 viewer
mkdir -p "$root/run/user"
mkdir -m 700 "$root/run/user/1000"
chown 1000:1000 "$root/run/user/1000"
root_tree "$root" >"$place/before.tree"
in_root "$root" dpkg -i "$package" >>"$apt_log" 2>&1 || fail "dpkg -i failed: $(tail -n 5 "$apt_log")"
# shellcheck disable=SC2016  # dpkg-query's own format
[[ $(in_root "$root" dpkg-query -W -f='${Status}' varnelo) == "install ok installed" ]] ||
  fail "the package is not installed"
root_tree "$root" >"$place/installed.tree"
grep -q '^\./usr/lib/varnelo/varnelo ' "$place/installed.tree" || fail "the tree of the root misses the program"

bash "$here/installed_program_test.sh" "$build" "$root"

in_root "$root" apt-get remove -y varnelo >>"$apt_log" 2>&1 || fail "apt-get remove failed: $(tail -n 5 "$apt_log")"
root_tree "$root" >"$place/after.tree"
diff "$place/before.tree" "$place/after.tree" >"$place/removal.diff" ||
  fail "removing the package left the system changed: $(head -n 20 "$place/removal.diff")"
[[ ! -e $root/usr/lib/varnelo ]] || fail "the program's directory is still there: $(ls -la "$root/usr/lib/varnelo")"
echo "what the program keeps in its user's home, as any program does:" \
  "$(cd "$root/home/viewer" && find . -mindepth 1 -maxdepth 2 -type d | sort | tr '\n' ' ')"
echo "PASS: the package installs into a fresh Debian 12, plays, and leaves nothing when removed"
