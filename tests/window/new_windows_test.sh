#!/usr/bin/env bash
# new_windows_test.sh BUILD: a page in the pane asks for windows as parsing
# pages do with their advertising. Each form of window.open on a click, and a
# link aimed at a new window, sends its address to the default browser (a
# recording xdg-open) and the program lives on with its page; the call made
# without a click opens nothing and gets null.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
name=new_windows
channel=2

record_opener
open_on_channels "$name"

play_through "$channel" "https://v.example.com/players/window-open.html"
wait_for 20 grep -q "^channel $channel report clicked=unasked result=null" "$log" ||
  fail "the page's call without a click did not get null: $(grep "^channel $channel" "$log")"

# The page's buttons and link lie along its top, 10 to 50 pixels down.
opened_at() { grep -qE "^http://[^/]+/ad/$1\$" "$record"; }
for form_left in plain:85 blank:245 features:405 link:565; do
  form=${form_left%:*}
  click_page "${form_left#*:}" 30
  wait_for 10 opened_at "$form" || {
    kill -0 "$program" 2>/dev/null || fail "the program ended after the click on '$form'"
    fail "'$form' did not reach the default browser: $(cat "$record" 2>/dev/null)"
  }
  [[ $form == link ]] || wait_for 10 grep -q "^channel $channel report clicked=$form result=null" "$log" ||
    fail "window.open ($form) did not return null to the page"
done
shoot "$shots/$name.png"
kill -0 "$program" || fail "the program ended"
[[ $(wc -l <"$record") == 4 ]] || fail "opened, other than the four asked for: $(cat "$record")"
! grep -q "GET /ad/" "$log" || fail "the pane itself loaded an advertisement: $(grep "GET /ad/" "$log")"
[[ $(grep -c "^channel $channel GET " "$log") == 1 ]] || fail "the pane left its page"

xdotool key Escape
expect_exit 0 "Esc"
echo "PASS: windows asked for by clicks go to the default browser; one unasked opens nothing"
