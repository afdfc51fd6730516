#!/usr/bin/env bash
# The Windows program's browser pane under wine64: the WebBrowser control
# fills 超文本浏览框1, and 开始播放 sends the channel's service exactly its
# prefix and the address as typed, '?' and '&' and all; an empty address and
# no channel picked each get their message box and send nothing. Wine has no
# browser engine here (no Gecko): its control asks for the page but shows
# none, so what is checked is the request the service gets.
# Arguments: the native build (demo services, tools), the Windows build.
set -euo pipefail
# shellcheck source=tests/win32/windows_test.sh
source "$(dirname "$0")/windows_test.sh"

start_display
demo_log=$shots/browser_pane_demo_services.log
start_demo_services "$demo_log"
windows_program_in "$work/program"
start_program "$work/varnelo.log"
await_window 800 703 MainWindow
channel_requests() { grep -c '^channel [0-9] GET ' "$demo_log" || true; }
# Wine draws the frame and caption inside the X window: clicks go by the
# client origin Windows reports.
windows=$(probe)
read -r _ _ _ _ _ cx cy _ < <(grep '^window ' <<<"$windows") || fail "the probe found no MainWindow: $windows"
# A Windows edit box takes no Ctrl+A: the text is selected from its end.
type_address() {
  xdotool windowactivate --sync "$main"
  click_control MainWindow 编辑框1 200 14
  xdotool key End shift+Home BackSpace
  xdotool type --delay 15 "$1"
}

# The control's windows lie inside the pane, the outermost at the pane's
# place and size (the probe lists every window inside the frame; the
# control's have no number of ours).
read -r left top width height < <(control_rect MainWindow 超文本浏览框1)
inside=$(awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" \
  '$1 == "control" && $2 < 100 && $3 >= l && $4 >= t && $3 + $5 <= l + w && $4 + $6 <= t + h' <<<"$windows")
[[ -n $inside ]] || fail "no window of the WebBrowser control inside the pane: $windows"
awk -v place="$left $top $width $height" '$3 " " $4 " " $5 " " $6 == place && $7 == 1 {found = 1}
  END {exit !found}' <<<"$inside" ||
  fail "no window of the control covers the pane at $left $top ${width}x$height: $inside"

# An empty address: its message box, and nothing is asked of any service.
press_play
await_message_box "no message box for an empty address"
shoot "$shots/win32_pane_empty_address.png"
dismiss_message_box

# An address but no channel picked: the other message box.
address='http://v.example.com/b/338497/10397433.html?fpa=1&t=2&x=a?b'
type_address "$address"
press_play
await_message_box "no message box for no channel picked"
shoot "$shots/win32_pane_no_channel.png"
dismiss_message_box
(($(channel_requests) == 0)) || fail "a service was asked before a play went through: $(cat "$demo_log")"

# Channel 2: its service gets the prefix and the address, nothing changed,
# and only that.
pick_channel 1
press_play
expected="channel 2 GET /index.php?url=$address"
wait_for 30 grep -qxF "$expected" "$demo_log" ||
  fail "channel 2 was not asked for $address: $(cat "$demo_log")"
shoot "$shots/win32_pane_played.png"
asked=$(grep '^channel [0-9] GET ' "$demo_log")
[[ $asked == "$expected" ]] || fail "the services were asked for more than the page: $asked"
# The program goes on answering: a second address through the same pane.
second='http://v.example.com/play?id=7&from=pane'
type_address "$second"
press_play
wait_for 30 grep -qxF "channel 2 GET /index.php?url=$second" "$demo_log" ||
  fail "channel 2 was not asked for the second address $second: $(cat "$demo_log")"

key_to "$main" Escape
expect_exit 0 "Esc in MainWindow with the pane's control"
echo "PASS: the Windows program's browser pane"
