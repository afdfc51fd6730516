#!/usr/bin/env bash
# hung_page_test.sh BUILD: a page whose script never yields holds its web
# process; a play on another channel must still load its page within a few
# seconds, and once the program is closed nothing of it is left running.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
name=hung_page

in_own_session "$build/varnelo"
open_on_channels "$name"

play_through 2 "https://v.example.com/players/spinning.html"
wait_for 20 grep -q "^channel 2 report event=spinning" "$log" || fail "the spinning page did not load"

address="https://www.example.com/v/after-the-hang.html"
play_through 3 "$address"
clicked=$SECONDS
wait_for 15 grep -qxF "channel 3 GET /video.php?url=$address" "$log" ||
  fail "channel 3 was not asked for its page within 15 s of the click"
echo "the next page was asked for $((SECONDS - clicked)) s after the click"
wait_for 15 grep -q "^channel 3 report event=playing" "$log" || fail "the next page did not play"
shoot "$shots/$name.png"

xdotool key Escape
expect_exit 0 "Esc"
wait_for 5 session_empty "$program" ||
  fail "left running after the program: $(session_processes "$program" | tr '\n' ' ')"
echo "PASS: a play loads past a hung page, and nothing outlives the program"
