#!/usr/bin/env bash
# install_script_test.sh SCRIPT: the dependency installer as an ordinary
# user, with stand-ins for dpkg-query, apt-get and sudo on PATH: it goes
# through sudo with DEBIAN_FRONTEND passed through it, installs only what is
# missing, and without sudo says what to do instead of failing obscurely.
set -euo pipefail
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
# A copy the ordinary user can read, wherever the checkout lies.
script=$work/install-dependencies.sh
install -m 755 "$1" "$script"
failures=0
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
STUB
# sudo as it behaves: VAR=value arguments set variables, the rest of the
# caller's environment but PATH and LOG is dropped.
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
echo "sudo $*" >>"$LOG"
set_vars=""
while case $1 in *=*) true ;; *) false ;; esac; do set_vars="$set_vars $1"; shift; done
exec env -i PATH="$PATH" LOG="$LOG" $set_vars "$@"
STUB
chmod 755 "$work"/bin/*
cp "$work/bin/dpkg-query" "$work/bin/apt-get" "$work/nosudo/"
touch "$work/log"
chmod 666 "$work/log"

# as_user BIN [SYSTEM]: runs the script as an ordinary user with that folder
# first on PATH, then the system's folders (or SYSTEM in their place).
as_user() {
  local user=()
  ((EUID != 0)) || user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${user[@]}" env -i PATH="$1:${2:-/usr/bin:/bin}" LOG="$work/log" bash "$script" >"$work/out" 2>&1
}

status=0
as_user "$work/bin" || status=$?
check "with sudo it succeeds" test "$status" -eq 0
check "sudo carries DEBIAN_FRONTEND" grep -q '^sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ffmpeg$' "$work/log"
check "apt-get runs non-interactive" grep -q '^apt-get install .*DEBIAN_FRONTEND=noninteractive)$' "$work/log"
check "the lists are updated first" grep -q '^apt-get update' "$work/log"

# Without an npm command (a PATH holding only what the script and the stubs
# run), Debian's node and npm are installed too.
mkdir "$work/system"
for tool in bash sh env id; do ln -s "$(command -v "$tool")" "$work/system/$tool"; done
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
((failures == 0)) && echo "PASS: installer" || exit 1
