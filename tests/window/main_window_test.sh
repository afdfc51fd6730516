#!/usr/bin/env bash
# The built program in a real window, with the demo services: placement,
# playing through channel 2, the empty-address message, and ending by Esc,
# Alt+F4 and the close box.
set -euo pipefail
source "$(dirname "$0")/program_test.sh"

start_display
demo_log=$shots/demo_services.log
start_demo_services "$demo_log"
program_log=$shots/varnelo.log

: >"$program_log"
start_program "$program_log"
# Outer size 800 x 703, centred on the screen.
echo "outer ${outer_w}x${outer_h}+${outer_x}+${outer_y}"
((outer_w == 800 && outer_h == 703)) || fail "outer size ${outer_w}x${outer_h}, not 800x703"
((outer_x == (SCREEN_WIDTH - 800) / 2 && outer_y == (SCREEN_HEIGHT - 703) / 2)) ||
  fail "window at ${outer_x},${outer_y}, not centred"
shoot "$shots/main_window_start.png"

address='https://www.mgtv.com/b/338497/10397433.html?fpa=1&t=2'
type_address "$address"
pick_channel 1
press_play
expected="channel 2 GET /index.php?url=$address"
wait_for 20 grep -qxF "$expected" "$demo_log" ||
  fail "channel 2 was not asked for $address: $(cat "$demo_log")"
wait_for 20 grep -q "^channel 2 report event=loaded" "$demo_log" || fail "the page did not load"
shoot "$shots/main_window_play.png"

# An empty address: the message box, titled "信息：", then dismissed.
click $((57 + 200)) $((611 + 14))
xdotool key ctrl+a BackSpace
click $((698 + 44)) $((608 + 15))
wait_for 10 has_window "信息：" || fail "no message box for an empty address"
box=$(window_id "信息：")
wait_for 10 settled "$box" || fail "the message box did not settle"
# Keys go to the active window: wait for the box to have the focus.
wait_for 10 bash -c "(( \$(xdotool getactivewindow) == $box ))" || fail "the message box has no focus"
shoot "$shots/message_box_empty_address.png"
xdotool key Return
no_message_box() { ! has_window "信息："; }
wait_for 10 no_message_box || fail "message box stayed"

# Esc, Alt+F4 and the close box each end the program with exit code 0.
xdotool windowactivate --sync "$main"
xdotool key Escape
expect_exit 0 Esc

start_program "$program_log"
xdotool windowactivate --sync "$main"
xdotool key alt+F4
expect_exit 0 Alt+F4

start_program "$program_log"
# The manager draws a maximise button; the window is not maximisable.
xdotool mousemove $((outer_x + outer_w - 25)) $((outer_y + 9)) click 1
sleep 0.5  # nothing is to happen: give it the time it would take
read -r _ _ width height < <(client_geometry "$main")
((width == client_w && height == client_h)) || fail "the window changed size: ${width}x${height}"
shoot "$shots/main_window_close_box.png"
xdotool mousemove $((outer_x + outer_w - 9)) $((outer_y + 9)) click 1
expect_exit 0 "the close box"
echo "PASS: main window"
