#!/usr/bin/env bash
# The built program in a real window, with the demo services: placement,
# playing through channel 2, the empty-address message, no maximising, and
# ending by Esc, Alt+F4 and the close box.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"

start_display
demo_log=$shots/demo_services.log
start_demo_services "$demo_log"
program_log=$shots/varnelo.log

: >"$program_log"
start_program "$program_log"
# Outer size 800 x 703, centred on the screen.
expect_centred 800 703 MainWindow
shoot "$shots/main_window_start.png"

address='https://www.mgtv.com/b/338497/10397433.html?fpa=1&t=2'
play_through 2 "$address"
expected="channel 2 GET /index.php?url=$address"
wait_for 20 grep -qxF "$expected" "$demo_log" ||
  fail "channel 2 was not asked for $address: $(cat "$demo_log")"
wait_for 20 grep -q "^channel 2 report event=loaded" "$demo_log" || fail "the page did not load"
shoot "$shots/main_window_play.png"

# An empty address: the message box, titled "信息：", then dismissed.
click_control MainWindow 编辑框1 200 14
xdotool key ctrl+a BackSpace
press_play
# Keys go to the active window: it waits for the box to have the focus.
await_message_box "no message box for an empty address"
shoot "$shots/message_box_empty_address.png"
dismiss_message_box

# Esc, Alt+F4 and the close box each end the program with exit code 0.
key_to "$main" Escape
expect_exit 0 Esc

start_program "$program_log"
key_to "$main" alt+F4
expect_exit 0 Alt+F4

start_program "$program_log"
# MainWindow cannot be resized, and so not maximised. It tells the manager
# so: its least and greatest sizes are its size, and the manager offers no
# maximising.
hints=$(xprop -id "$main" WM_NORMAL_HINTS)
least=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
greatest=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
[[ $least == "${client_w}x$client_h" && $greatest == "$least" ]] ||
  fail "MainWindow may be sized from ${least:-any size} to ${greatest:-any size}, not only ${client_w}x$client_h: $hints"
allowed=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
[[ $allowed != *_NET_WM_ACTION_MAXIMIZE_* ]] || fail "the manager offers to maximise MainWindow: $allowed"
# Asked to maximise all the same, by the manager's own protocol and by a
# double click on the title bar (openbox's default binding), it keeps its
# size. Each size the window is given is watched as the X server reports it
# (ConfigureNotify): a maximising undone at once shows only there.
events=$work/configure_events.log
stdbuf -oL xev -id "$main" -event structure -event property >"$events" 2>&1 &
STARTED_PIDS+=("$!")
# Watching once a property of the test's own, set now, is seen changing.
watching() {
  xprop -id "$main" -f _VARNELO_TEST_MARK 8s -set _VARNELO_TEST_MARK watched
  grep -q '_VARNELO_TEST_MARK' "$events"
}
wait_for 10 watching || fail "the window's events could not be watched: $(cat "$events")"
other_size() {
  grep -o 'width [0-9]*, height [0-9]*' "$events" | grep -vxq "width $client_w, height $client_h" ||
    [[ $(outer_geometry "$main") != "$outer_x $outer_y $outer_w $outer_h" ]] ||
    xprop -id "$main" _NET_WM_STATE | grep -q MAXIMIZED
}
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
! wait_for 2 other_size ||
  fail "asked to maximise, MainWindow took another size: $(grep -o 'width [0-9]*, height [0-9]*' "$events" | sort -u | tr '\n' ' ')"
xdotool mousemove $((outer_x + outer_w / 2)) $((outer_y + 9)) click --repeat 2 --delay 80 1
! wait_for 2 other_size ||
  fail "a double click on the title bar gave MainWindow another size: $(grep -o 'width [0-9]*, height [0-9]*' "$events" | sort -u | tr '\n' ' ')"
shoot "$shots/main_window_close_box.png"
click_caption_button "$main" close
expect_exit 0 "the close box"
echo "PASS: main window"
