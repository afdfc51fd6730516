#!/usr/bin/env bash
# The Windows program's help window under wine64: 软件说明 opens it centred
# and modal, with its pictures; a click in the scroll bar's track moves the
# panel up by a page (11 pixels from where it starts), dragging a picture
# moves the window and dragging a caption does not; Esc closes it and
# MainWindow takes input again. Arguments: the native build, the Windows build.
set -euo pipefail
# shellcheck source=tests/win32/windows_test.sh
source "$(dirname "$0")/windows_test.sh"

open_windows_program

click_control MainWindow 按钮2
await_window 610 448 "HelpWindow after 软件说明"
read -r _ left top _ < <(probe_window 610 448)
[[ "$left $top" == "$(((SCREEN_WIDTH - 610) / 2)) $(((SCREEN_HEIGHT - 448) / 2))" ]] ||
  fail "HelpWindow is at $left $top, not centred"
main_enabled=$(probe_window 800 703 | awk '$1 == "window" {print $8}')
[[ $main_enabled == 0 ]] || fail "MainWindow takes input while HelpWindow is open"
read -r hx hy < <(client_origin 610 448)
shoot "$shots/win32_help_window.png"
# The first picture is drawn: a point of it is not the window's background.
picture=$(colour_at "$shots/win32_help_window.png" $((hx + 300)) $((hy + 100)))
background=$(colour_at "$shots/win32_help_window.png" $((hx + 2)) $((hy + 2)))
[[ $picture != "$background" ]] || fail "the first picture is not drawn (all $background there)"

# The panel (分组框1, the seventh control) starts at the top.
panel_top() { probe_window 610 448 | awk '$1 == "control" && $2 == 106 {print $4}'; }
[[ $(panel_top) == 0 ]] || fail "the panel starts at $(panel_top), not 0"
click_control HelpWindow 纵向滚动条1 8 360
panel_at() { [[ $(panel_top) == "$1" ]]; }
wait_for 10 panel_at -11 || fail "a page click left the panel at $(panel_top), not -11"
shoot "$shots/win32_help_window_page.png"

# drag_from X Y: presses there in the client area and moves the mouse by 40, 30.
drag_from() {
  xdotool mousemove $((hx + $1)) $((hy + $2)) mousedown 1
  for step in 1 2 3 4 5; do xdotool mousemove $((hx + $1 + step * 8)) $((hy + $2 + step * 6)); done
  xdotool mouseup 1
}
drag_from 100 8  # 透明标签1, the first caption
sleep 0.5        # nothing is to happen: give it the time it would take
read -r still_x still_y < <(client_origin 610 448)
[[ "$still_x $still_y" == "$hx $hy" ]] || fail "dragging a caption moved HelpWindow to $still_x $still_y"
drag_from 300 100  # 图片框1
moved() { [[ $(client_origin 610 448) == "$((hx + 40)) $((hy + 30))" ]]; }
wait_for 10 moved || fail "dragging a picture moved HelpWindow to $(client_origin 610 448), not by 40, 30"

xdotool key Escape
help_closed() { [[ $(windows_shown) == 1 ]]; }
wait_for 10 help_closed || fail "Esc did not close HelpWindow"
main_enabled=$(probe_window 800 703 | awk '$1 == "window" {print $8}')
[[ $main_enabled == 1 ]] || fail "MainWindow takes no input after HelpWindow closed"
key_to "$main" Escape
expect_exit 0 "Esc in MainWindow"
echo "PASS: the Windows program's help window"
