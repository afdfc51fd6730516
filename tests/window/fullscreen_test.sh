#!/usr/bin/env bash
# fullscreen_test.sh BUILD: a page's fullscreen button makes its video cover
# the whole screen, with none of the window's controls; Esc leaves
# fullscreen and MainWindow is back as it was, in size, place and controls;
# a second Esc closes it.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
name=fullscreen
reference=$build/demo-media/reference.png

no_sound_device
open_on_channels "$name"

play_through 2 "https://v.example.com/players/fullscreen.html"
wait_for 20 grep -q "^channel 2 report view=816x600 .*fullscreen=0" "$log" || fail "the page did not load"
click_page 700 394  # into the page, as the click on its button will be
before_geometry="$(client_geometry "$main") $(frame_extents "$main")"
shoot "$shots/$name.before.png"

is_fullscreen() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
# The page's button, at (520, 90) of the page.
click_page $((520 + 75)) $((90 + 20))
full="${SCREEN_WIDTH}x$SCREEN_HEIGHT"
wait_for 10 grep -q "^channel 2 report view=$full screen=$full fullscreen=1" "$log" ||
  fail "the page's view is not the screen's size: $(grep "report view" "$log" | tail -n 3)"
wait_for 10 is_fullscreen || fail "the window is not fullscreen"
[[ $(client_geometry "$main") == "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT" ]] ||
  fail "the window does not cover the screen: $(client_geometry "$main")"
# The 16:9 video fills the screen's width, centred between black bands; where
# the address box and buttons were, below the pane, the video lies now. The
# engine paints the new size a moment after the page has it.
video_height=$((SCREEN_WIDTH * 9 / 16))
video_top=$(((SCREEN_HEIGHT - video_height) / 2))
convert "$reference" -resize "${SCREEN_WIDTH}x$video_height!" "$work/reference.png"
difference=
shows_video() {
  shoot "$shots/$name.png"
  convert "$shots/$name.png" -crop "${SCREEN_WIDTH}x$video_height+0+$video_top" +repage \
    "$shots/$name.video.png"
  difference=$(rmse "$shots/$name.video.png" "$work/reference.png")
  below "$difference" 0.4
}
wait_for 15 shows_video || fail "the screen does not show the video ($difference, see $shots/$name.png)"
echo "difference from the stream's own frame, screen-wide: $difference"

xdotool key Escape
wait_for 10 bash -c "! xprop -id $main _NET_WM_STATE | grep -q FULLSCREEN" || fail "Esc did not leave fullscreen"
kill -0 "$program" || fail "Esc closed the program"
last_view() { grep "report view" "$log" | tail -n 1; }
view_back() { last_view | grep -q "view=816x600 .*fullscreen=0"; }
wait_for 10 view_back ||
  fail "the page's view is not the pane's again: $(last_view)"
back() { [[ "$(client_geometry "$main") $(frame_extents "$main")" == "$before_geometry" ]]; }
wait_for 10 back || fail "MainWindow is at $(client_geometry "$main") $(frame_extents "$main"), not $before_geometry"
shoot "$shots/$name.after.png"
# The controls along the bottom, below the pane, as they were before.
read -r _ pane_y _ pane_h < <(control_rect MainWindow 超文本浏览框1)
controls=${client_w}x$((client_h - pane_y - pane_h))+$cx+$((cy + pane_y + pane_h))
strip() { convert "$1" -crop "$controls" +repage "$2"; }
strip "$shots/$name.before.png" "$work/before.png"
strip "$shots/$name.after.png" "$work/after.png"
changed=$(compare -fuzz 5% -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
((changed < 20)) || fail "the controls below the pane differ in $changed pixels after fullscreen"

xdotool key Escape
expect_exit 0 "the second Esc"
echo "PASS: fullscreen covers the screen, and Esc leaves it and then closes"
