#!/usr/bin/env bash
# sandbox_test.sh BUILD: while a demo channel plays, the engine's web process
# runs in WebKitGTK's sandbox: namespaces of its own, no new privileges, a
# system call filter, and the user's home out of its sight.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
name=sandbox

home=$work/home
mkdir -m 700 "$home"
secret=$home/private-notes.txt
echo "the user's own" >"$secret"
with_home "$home"

no_sound_device
open_on_channels "$name"
play_through 2 "https://www.example.com/v/sandbox.html"
wait_for 20 grep -q "^channel 2 report event=playing" "$log" || fail "the demo channel did not play"
shoot "$shots/$name.png"

web=$(web_process)

status=/proc/$web/status
grep -qx $'NoNewPrivs:\t1' "$status" || fail "the web process may gain privileges: $(grep NoNewPrivs "$status")"
grep -qx $'Seccomp:\t2' "$status" || fail "the web process has no system call filter: $(grep Seccomp "$status")"
for namespace in user pid net ipc uts mnt; do
  [[ $(readlink "/proc/$web/ns/$namespace") != $(readlink "/proc/$program/ns/$namespace") ]] ||
    fail "the web process shares the program's $namespace namespace"
done
[[ -f $secret && ! -e /proc/$web/root$secret ]] || fail "the web process sees $secret"
! grep -q "without a sandbox" "$shots/$name.varnelo.log" || fail "the program thought the sandbox unusable"
kill -0 "$program" || fail "the program ended"
xdotool key Escape
expect_exit 0 "Esc"
echo "PASS: the web process (pid $web) runs sandboxed while the page plays"
