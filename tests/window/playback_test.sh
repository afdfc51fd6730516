#!/usr/bin/env bash
# playback_test.sh BUILD CHANNEL: plays a demo channel in the built program as
# a user does, with a typed address, and checks that the video really runs:
# the page's player reports its position to the demo service, passing 3
# seconds within 15 seconds of the click, unmuted and not refused; and the
# pane shows the stream's picture, moving.
set -euo pipefail
channel=$2
source "$(dirname "$0")/program_test.sh"
name=play_channel$channel
log=$shots/$name.demo_services.log
reference=$build/demo-media/reference.png

no_sound_device
start_display
start_demo_services "$log"
: >"$shots/$name.varnelo.log"
start_program "$shots/$name.varnelo.log"

case $channel in
  2) path=/index.php ;;
  3 | 4) path=/video.php ;;
  5) path=/Common/ ;;
  *) fail "no demo channel $channel" ;;
esac
address="https://www.example.com/v/${channel}0417.html?from=search&t=$channel"
type_address "$address"
pick_channel $((channel - 1))
press_play
clicked=$SECONDS
wait_for 20 grep -qxF "channel $channel GET $path?url=$address" "$log" ||
  fail "channel $channel was not asked for $address: $(cat "$log")"

# highest_position: the furthest the player has reported (the stream loops).
highest_position() {
  grep -o "^channel $channel report position=[0-9.]*" "$log" | cut -d= -f2 | sort -g | tail -n 1
}
passed() { awk -v p="$(highest_position)" -v at="$1" 'BEGIN { exit !(p + 0 > at) }'; }
wait_for 15 passed 3 || {
  grep -F "report" "$log" | tail -n 20 >&2
  fail "the player did not pass 3 seconds within 15 s of the click (furthest: $(highest_position))"
}
echo "played past 3 s, $((SECONDS - clicked)) s after the click"
grep -q "^channel $channel report event=playing" "$log" || fail "the page never saw its player start"
! grep -q "^channel $channel report event=\(refused\|error\)" "$log" ||
  fail "the player failed: $(grep -m1 "event=\(refused\|error\)" "$log")"
grep -q "^channel $channel report position=.* muted=false" "$log" || fail "the player was muted"

# The picture: the page holds the player at (20, 90), one pixel per pixel of
# the stream; the pane lies at (0, 6) of the client area.
video_geometry=480x270+$((cx + 0 + 20))+$((cy + 6 + 90))
# rmse A B: the normalised root-mean-square difference of two pictures.
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b) }'; }

shoot "$shots/$name.png"
convert "$shots/$name.png" -crop "$video_geometry" +repage "$shots/$name.video.png"
# The bars stand still in the stream; the moving parts and the scaler's
# rounding stay well under the bound, a black or foreign picture far over it.
difference=$(rmse "$shots/$name.video.png" "$reference")
echo "difference from the stream's own frame: $difference"
below "$difference" 0.4 || fail "the pane does not show the stream's picture ($difference)"

# A second look a moment of playing later: the picture moves.
at=$(highest_position)
wait_for 10 passed "$(awk -v p="$at" 'BEGIN { print p + 0.6 }')" || {
  grep -F "report" "$log" | tail -n 20 >&2
  fail "playing stopped at $at"
}
shoot "$shots/$name.later.png"
convert "$shots/$name.later.png" -crop "$video_geometry" +repage "$shots/$name.video.later.png"
motion=$(rmse "$shots/$name.video.png" "$shots/$name.video.later.png")
echo "difference between the two looks: $motion"
! below "$motion" 0.01 || fail "the picture did not move ($motion)"
echo "PASS: channel $channel plays"
