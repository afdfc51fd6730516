#!/usr/bin/env bash
# unsandboxed_pane_test.sh BUILD CASE: where a sandboxed web process cannot
# start, the program goes on: its pane says that the pages run without a
# sandbox before anything is played, the pages then do run without one, and
# two plays (two web processes) play. The cases, each a way the engine's
# sandbox fails on real machines:
#   var-tmp-home        the home directory under /var/tmp, and no
#                       XDG_RUNTIME_DIR (a login with no session manager): the
#                       engine keeps its runtime files in ~/.cache then, and
#                       bubblewrap binds them before it makes its /var/tmp
#                       link, and fails
#   bubblewrap-refused  bubblewrap itself fails (a system that forbids it)
#   no-user-namespaces  no user namespaces can be made (some containers and
#                       hardened systems), for an ordinary user
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
# shellcheck source=scripts/playing.sh
source "$scripts/playing.sh"
case=${2:?usage: unsandboxed_pane_test.sh BUILD CASE}
name=unsandboxed_$case

case $case in
  var-tmp-home)
    home=$(mktemp -d /var/tmp/varnelo-home.XXXXXX)  # $work is under /tmp
    REMOVED_AT_EXIT+=("$home")
    with_home "$home" ""
    ;;
  bubblewrap-refused)
    # In this test's own mount namespace only.
    [[ $VARNELO_TEST_NETWORK == own ]] || { echo "skip: no namespace of its own to replace bwrap in"; exit 0; }
    printf '#!/bin/sh\necho "bwrap: not allowed here" >&2\nexit 1\n' >"$work/bwrap"
    chmod 755 "$work/bwrap"
    mount --bind "$work/bwrap" /usr/bin/bwrap
    ;;
  no-user-namespaces)
    # A user namespace whose user may make none within it.
    program_file=$work/launch-without-user-namespaces
    mkdir "$work/home"
    printf '#!/bin/sh\nexec bwrap --dev-bind / / --unshare-user --disable-userns --uid 1000 --gid 1000 %s -- "%s"\n' \
      "--setenv HOME $work/home" "$build/varnelo" >"$program_file"
    chmod 755 "$program_file"
    ;;
  *) fail "no case $case" ;;
esac

no_sound_device
open_on_channels "$name"
program_log=$shots/$name.varnelo.log
wait_for 30 grep -q "the pages run without a sandbox" "$program_log" ||
  fail "the program did not find the sandbox unusable: $(tail -n 5 "$program_log")"
grep "the pages run without a sandbox" "$program_log"

# The pane's notice: its text in #802000 fills some thousands of pixels of
# the pane's top quarter (the part within the client area: the pane reaches
# past its right edge).
notice_pixels() {
  local geometry left top width height
  read -r left top width height < <(control_rect MainWindow 超文本浏览框1)
  ((width <= client_w - left)) || width=$((client_w - left))
  geometry=${width}x$((height / 4))+$((cx + left))+$((cy + top))
  shoot "$shots/$name.notice.png"
  convert "$shots/$name.notice.png" -crop "$geometry" +repage -fill white -opaque black -fuzz 12% \
    -fill black -opaque '#802000' -fill white +opaque black -format '%[fx:round((1 - mean) * w * h)]' info:
}
notice_shown() { (($(notice_pixels) > 500)); }
wait_for 20 notice_shown ||
  fail "the pane does not say the pages run unsandboxed ($(notice_pixels) pixels; see $shots/$name.notice.png)"
echo "the pane's notice: $(notice_pixels) pixels of its text's colour"

for channel in 2 3; do
  play_through "$channel" "https://www.example.com/v/unsandboxed-$channel.html"
  clicked=$SECONDS
  expect_playing
done
shoot "$shots/$name.playing.png"

# Told so, the pages must indeed run unsandboxed: no system call filter.
web=$(web_process)
grep -qx $'Seccomp:\t0' "/proc/$web/status" || fail "the web process is sandboxed after all: $(grep Seccomp "/proc/$web/status")"
kill -0 "$program" || fail "the program ended"
xdotool key Escape
expect_exit 0 "Esc"
echo "PASS ($case): the pane said it runs the pages unsandboxed, and two plays played"
