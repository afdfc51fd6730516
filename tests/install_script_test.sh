#!/usr/bin/env bash
# install_script_test.sh SCRIPT: the dependency installer as an ordinary
# user, with stand-ins for dpkg-query, apt-get and sudo on PATH: it goes
# through sudo with DEBIAN_FRONTEND passed through it, installs only what is
# missing, and without sudo says what to do instead of failing obscurely;
# libjpeg-turbo's source package for the Windows build is fetched as the
# user into the cache folder, with deb-src added to the apt sources first;
# the WebView2 SDK is fetched as the user from the NuGet store and taken only
# when its package is the one the script names.
set -euo pipefail
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
# A copy the ordinary user can read, wherever the checkout lies.
script=$work/install-dependencies.sh
install -m 755 "$1" "$script"
failures=0
not() { ! "$@"; }
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else echo "FAIL: $1" >&2; failures=$((failures + 1)); fi
}

mkdir "$work/bin" "$work/nosudo"
# Every package is installed but ffmpeg.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
[ "$last" = ffmpeg ] && exit 1
printf 'install ok installed'
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $* (uid $(id -u), DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset})" >>"$LOG"
if [ "$1" = source ]; then
  # What apt-get source leaves in the current folder.
  grep -Eq '^(Types: deb deb-src|deb-src .*)$' "$VARNELO_APT_SOURCES" || { echo "no source lists" >&2; exit 100; }
  mkdir libjpeg-turbo-2.1.5 && echo '/* jpeglib */' >libjpeg-turbo-2.1.5/jpeglib.h
  touch libjpeg-turbo_2.1.5-2.dsc
fi
STUB
# sudo as it behaves: VAR=value arguments set variables, the rest of the
# caller's environment but PATH and LOG is dropped.
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
echo "sudo $*" >>"$LOG"
set_vars=""
while case $1 in *=*) true ;; *) false ;; esac; do set_vars="$set_vars $1"; shift; done
exec env -i PATH="$PATH" LOG="$LOG" VARNELO_APT_SOURCES="$VARNELO_APT_SOURCES" $set_vars "$@"
STUB
chmod 755 "$work"/bin/*
cp "$work/bin/dpkg-query" "$work/bin/apt-get" "$work/nosudo/"
touch "$work/log"
chmod 666 "$work/log"

# The apt sources as Debian's images have them: binary packages only.
# (In a folder the user may write: sed -i writes a new file beside.)
mkdir -m 777 "$work/apt"
sources_as_shipped() {
  printf 'Types: deb\nURIs: http://deb.debian.org/debian\n\nTypes: deb\nURIs: http://deb.debian.org/debian-security\n' \
    >"$work/apt/debian.sources"
  chmod 666 "$work/apt/debian.sources"
}
sources_as_shipped
mkdir -m 777 "$work/cache"
# The WebView2 SDK in the cache, as after a first run: only the cases at the
# end fetch it.
sdk=$work/cache/varnelo-build/webview2-$(sed -n 's/^webview2_version=//p' "$script")
sdk_present() { install -d -m 777 "${sdk%/*}" "$sdk" "$sdk/include" && touch "$sdk/include/WebView2.h"; }
sdk_present
user_uid=$(id -u)
((EUID != 0)) || user_uid=65534

# as_user BIN [SYSTEM]: runs the script as an ordinary user with that folder
# first on PATH, then the system's folders (or SYSTEM in their place).
as_user() {
  local user=()
  ((EUID != 0)) || user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${user[@]}" env -i PATH="$1:${2:-/usr/bin:/bin}" LOG="$work/log" XDG_CACHE_HOME="$work/cache" \
    VARNELO_APT_SOURCES="${VARNELO_APT_SOURCES:-$work/apt/debian.sources}" bash "$script" >"$work/out" 2>&1
}

status=0
as_user "$work/bin" || status=$?
check "with sudo it succeeds" test "$status" -eq 0
check "sudo carries DEBIAN_FRONTEND" grep -q '^sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ffmpeg$' "$work/log"
check "apt-get runs non-interactive" grep -q '^apt-get install .*DEBIAN_FRONTEND=noninteractive)$' "$work/log"
check "the lists are updated first" grep -q '^apt-get update' "$work/log"
check "deb-src is added beside deb, in each entry, through sudo" \
  test "$(grep -c '^Types: deb deb-src$' "$work/apt/debian.sources")" -eq 2
check "the lists are updated after deb-src is added" \
  awk '/^sudo .*sed -Ei .*deb-src/ { added = 1 } /^apt-get update/ && added { ok = 1 } END { exit !ok }' "$work/log"
check "the source package is fetched as the user, not through sudo" \
  grep -q "^apt-get source libjpeg-turbo (uid $user_uid," "$work/log"
check "the source lies in the cache folder" test -f "$work/cache/varnelo-build/libjpeg-turbo/jpeglib.h"
no_fetch_left() { ! compgen -G "$work/cache/varnelo-build/*.fetch.*" >/dev/null; }
check "nothing of the fetch is left beside it" no_fetch_left

# Run again with the source there: it is not fetched again, the sources
# are left alone.
: >"$work/log"
cp "$work/apt/debian.sources" "$work/sources-before"
status=0
as_user "$work/bin" || status=$?
check "run again, it succeeds" test "$status" -eq 0
check "run again, the source is not fetched" not grep -q 'apt-get source' "$work/log"
check "run again, the sources are left alone" cmp -s "$work/apt/debian.sources" "$work/sources-before"

# The one-line entries of a system that Debian's installer set up: a
# deb-src line joins each deb line.
printf 'deb http://deb.debian.org/debian bookworm main\ndeb http://deb.debian.org/debian-security bookworm-security main\n' \
  >"$work/apt/sources.list"
chmod 666 "$work/apt/sources.list"
rm -rf "$work/cache/varnelo-build"
sdk_present
status=0
VARNELO_APT_SOURCES=$work/apt/sources.list as_user "$work/bin" || status=$?
check "with one-line entries, it succeeds" test "$status" -eq 0
check "with one-line entries, each deb line has its deb-src line" \
  test "$(grep -c '^deb-src http://deb.debian.org/debian' "$work/apt/sources.list")" -eq 2
check "with one-line entries, the source is fetched" test -f "$work/cache/varnelo-build/libjpeg-turbo/jpeglib.h"

# Without an npm command (a PATH holding only what the script and the stubs
# run), Debian's node and npm are installed too.
mkdir "$work/system"
for tool in bash sh env id grep; do ln -s "$(command -v "$tool")" "$work/system/$tool"; done
: >"$work/log"
status=0
as_user "$work/bin" "$work/system" || status=$?
check "without npm it succeeds" test "$status" -eq 0
check "without npm, nodejs and npm are installed" grep -q 'apt-get install -y --no-install-recommends ffmpeg nodejs npm$' "$work/log"

: >"$work/log"
status=0
rm -f "$work/nosudo/sudo"
if command -v sudo >/dev/null && [[ $(command -v sudo) != "$work"/* ]]; then
  echo "skip: this machine has a real sudo; the case without it is not shown"
else
  as_user "$work/nosudo" || status=$?
  check "without sudo it stops" test "$status" -ne 0
  check "without sudo it names the packages and the command" grep -q 'apt-get update && apt-get install --no-install-recommends ffmpeg' "$work/out"
  check "without sudo nothing is installed" test ! -s "$work/log"
fi
# The WebView2 SDK, absent: a stand-in package served by a recording curl.
mkdir -p "$work/package/build/native/include" "$work/package/build/native/x86" "$work/package/build/native/x64"
echo '/* WebView2 */' >"$work/package/build/native/include/WebView2.h"
echo '/* options */' >"$work/package/build/native/include/WebView2EnvironmentOptions.h"
echo 'loader x86' >"$work/package/build/native/x86/WebView2Loader.dll"
echo 'loader x64' >"$work/package/build/native/x64/WebView2Loader.dll"
echo 'BSD' >"$work/package/LICENSE.txt"
(cd "$work/package" && cmake -E tar cf "$work/stand-in.nupkg" --format=zip build LICENSE.txt)
chmod 644 "$work/stand-in.nupkg"
for folder in bin nosudo; do
  cat >"$work/$folder/curl" <<STUB
#!/bin/sh
echo "curl \$* (uid \$(id -u))" >>"\$LOG"
while [ \$# -gt 1 ]; do [ "\$1" = -o ] && cp "$work/stand-in.nupkg" "\$2"; shift; done
STUB
  chmod 755 "$work/$folder/curl"
done
rm -rf "$sdk"
: >"$work/log"
status=0
as_user "$work/bin" || status=$?
check "a WebView2 package other than the one named is refused" test "$status" -ne 0
check "it is refused by its SHA-512" grep -q "SHA-512 differs" "$work/out"
check "nothing of a refused package is taken" test ! -e "$sdk"
check "nothing of a refused package is left beside" no_fetch_left
version=$(sed -n 's/^webview2_version=//p' "$script")
check "the package is asked of the NuGet store, as the user" grep -qF \
  "https://api.nuget.org/v3-flatcontainer/microsoft.web.webview2/$version/microsoft.web.webview2.$version.nupkg (uid $user_uid)" \
  "$work/log"
# The script naming the stand-in's SHA-512: the SDK is laid out in the cache.
sed -i "s/^webview2_sha512=.*/webview2_sha512=$(sha512sum "$work/stand-in.nupkg" | cut -d' ' -f1)/" "$script"
status=0
as_user "$work/bin" || status=$?
check "the package named is taken" test "$status" -eq 0
check "the SDK holds its headers, its loaders and its licence" test -f "$sdk/include/WebView2.h" -a \
  -f "$sdk/include/WebView2EnvironmentOptions.h" -a -f "$sdk/x86/WebView2Loader.dll" -a \
  -f "$sdk/x64/WebView2Loader.dll" -a -f "$sdk/LICENSE.txt"
check "nothing of the fetch is left beside the SDK" no_fetch_left
((failures == 0)) && echo "PASS: installer" || exit 1
