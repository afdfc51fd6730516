#!/usr/bin/env bash
# HelpWindow in the built program: "软件说明" opens it centred and modal; the
# captions' glyph height; a click in the track moves the panel's pixels by a
# page; the thumb dragged to the bottom shows the last picture's foot at
# 391; it drags by a picture but not by a caption; it ends the maximising the
# manager offers; Esc closes it and MainWindow takes clicks again.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"

start_display
demo_log=$shots/help_window.demo_services.log
start_demo_services "$demo_log"
: >"$shots/help_window.varnelo.log"
start_program "$shots/help_window.varnelo.log"

help_windows() { window_ids Varnelo | grep -vx "$main" || true; }
help_open() { [[ -n $(help_windows) ]]; }
help_closed() { ! help_open; }

# help_geometry: sets hx hy hw hh, HelpWindow's client area on the screen.
help_geometry() { read -r hx hy hw hh < <(client_geometry "$help"); }

# client_shot FILE: HelpWindow's client area, 576 x 400 from its corner:
# the group box's part that the scroll bar moves.
client_shot() {
  local whole=$work/whole.png
  shoot "$whole"
  convert "$whole" -crop "576x400+$hx+$hy" +repage "$1"
}

# rows FILE FROM COUNT: COUNT rows of a picture from row FROM.
rows() { convert "$1" -crop "576x$3+0+$2" +repage "$work/rows_$2_$3.png" && echo "$work/rows_$2_$3.png"; }

# Opens centred, 610 x 448, with the keyboard.
click_control MainWindow 按钮2
wait_for 20 help_open || fail "软件说明 opened no window"
help=$(help_windows | tail -n 1)
wait_for 10 settled "$help" || fail "HelpWindow did not settle"
help_geometry
expect_centred 610 448 HelpWindow "$help"
wait_for 10 has_focus "$help" || fail "HelpWindow has no focus"
sleep 0.5  # painted
shoot "$shots/help_window_open.png"
client_shot "$work/at_1.png"

# The first caption, red and bold at a character height of 14: its ink
# rows, above picture 1 (which starts at 23), are those of a 14-pixel em.
ink=$(convert "$work/at_1.png" -crop 396x15+12+8 +repage -fx 'r > 0.7 && g < 0.35 && b < 0.35 ? 1 : 0' \
  -scale 1x15! -threshold 0 -depth 8 txt:- | grep -c 'gray(255)\|#FFFFFF' || true)
echo "caption ink rows: $ink"
((ink >= 10 && ink <= 14)) || fail "the caption's characters are $ink rows high, not those of a 14-pixel em"

# MainWindow takes no click while HelpWindow is open: its empty address
# would give a message box.
press_play
sleep 1  # nothing is to happen: give it the time it would take
! message_box || fail "MainWindow took a click while HelpWindow was open"

# A click in the track below the thumb: position 1 to 11. The group box was
# still at top 0, so its pixels move up by 11.
click_control HelpWindow 纵向滚动条1 8 360
moved_by_11() {
  client_shot "$work/at_11.png"
  below "$(rmse "$(rows "$work/at_1.png" 11 389)" "$(rows "$work/at_11.png" 0 389)")" 0.01
}
wait_for 10 moved_by_11 || fail "the panel did not move up by 11 pixels after a page step"
shoot "$shots/help_window_page_down.png"

# Drags: by a caption, not at all; by a picture, the whole window.
# drag_by LEFT TOP: presses there (client area), moves 40 right and 30 down
# in steps, lets go. The points are the panel's as it lies now, scrolled by
# 11, not where the definition places its controls.
drag_by() {
  xdotool mousemove $((hx + $1)) $((hy + $2))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  for step in 1 2 3 4 5; do
    xdotool mousemove $((hx + $1 + step * 8)) $((hy + $2 + step * 6))
    sleep 0.1
  done
  xdotool mouseup 1
}
drag_by 200 8  # caption 1, above picture 1 (at 23 - 11 = 12)
sleep 1  # nothing is to happen: give it the time it would take
read -r x y _ _ < <(client_geometry "$help")
((x == hx && y == hy)) || fail "dragging on a caption moved the window to $x,$y"
drag_by 300 150  # picture 1
moved_window() { read -r x y _ _ < <(client_geometry "$help") && ((x == hx + 40 && y == hy + 30)); }
wait_for 10 moved_window || fail "dragging on a picture did not move the window"
wait_for 10 settled "$help"
help_geometry
shoot "$shots/help_window_dragged.png"

# The thumb, found on the screen by its colour, dragged past the bottom:
# position 728, the group box at -728, picture 3's foot (1119 in the group
# box) at 391. The picture's last rows are the desktop around the window it
# shows: they end at 390.
shoot "$work/bar.png"
# One colour a row, down the middle of the track (between the arrows, 16
# high): the thumb is the longest run of rows off the track's own colour.
read -r bar_left bar_top bar_w bar_h < <(control_rect HelpWindow 纵向滚动条1)
bar_x=$((bar_left + bar_w / 2))
convert "$work/bar.png" -crop "1x$((bar_h - 32))+$((hx + bar_x))+$((hy + bar_top + 16))" +repage -depth 8 txt:- |
  awk 'NR > 1 { print $3 }' >"$work/track.txt"
trough=$(sort "$work/track.txt" | uniq -c | sort -rn | awk 'NR == 1 { print $2 }')
read -r first last < <(awk -v t="$trough" '
  { if ($1 != t) { if (start < 0) start = NR - 1; if (NR - 1 - start > best) { best = NR - 1 - start; f = start; l = NR - 1 } }
    else start = -1 }
  BEGIN { start = -1; best = -1 } END { print f, l }' "$work/track.txt")
[[ -n $first ]] || fail "no thumb in the scroll bar"
thumb_y=$((bar_top + 16 + (first + last) / 2))
xdotool mousemove $((hx + bar_x)) $((hy + thumb_y))
sleep 0.2
xdotool mousedown 1
sleep 0.3
for y in $(seq $((thumb_y + 30)) 30 440); do
  xdotool mousemove $((hx + bar_x)) $((hy + y))
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1
sleep 0.5
shoot "$shots/help_window_bottom.png"
desktop_blue() {  # the colour around the window in picture 3, give or take JPEG and scaling
  local r g b
  read -r r g b < <(rgb_at "$shots/help_window_bottom.png" $((hx + $1)) $((hy + $2)))
  ((r < 90 && g > 80 && g < 150 && b > 130 && b < 200))
}
at_bottom() {
  shoot "$shots/help_window_bottom.png"
  for x in 100 300 500; do
    desktop_blue "$x" 389 && desktop_blue "$x" 390 && ! desktop_blue "$x" 391 && ! desktop_blue "$x" 393 ||
      return 1
  done
}
wait_for 10 at_bottom || fail "picture 3's foot is not at 391 with the thumb at the bottom (see help_window_bottom.png)"

# Maximising, which the manager offers for a resizable window, is undone.
click_caption_button "$help" maximise
sleep 1  # give it the time it would take
read -r _ _ width height < <(client_geometry "$help")
((width == hw && height == hh)) || fail "HelpWindow was maximised to ${width}x${height}"

# Esc closes it, and MainWindow takes clicks again.
key_to "$help" Escape
wait_for 10 help_closed || fail "Esc did not close HelpWindow"
press_play
await_message_box "MainWindow takes no click after HelpWindow closed"
dismiss_message_box
key_to "$main" Escape
expect_exit 0 Esc
echo "PASS: help window"
