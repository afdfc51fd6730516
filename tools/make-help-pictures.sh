#!/usr/bin/env bash
# make-help-pictures.sh BUILD: makes the help window's three pictures again,
# help/picture1.jpg to picture3.jpg, from screenshots on a virtual screen:
# 1, a browser window of our own on the demo video site's page, its address
# bar showing the address a user copies; 2, MainWindow as it opens, with red
# arrows and captions at the address box, the channel list and "开始播放";
# 3, MainWindow playing a demo channel's video. Run it after a build (the
# program, the demo services and varnelo-page-window) whenever the window
# changes, and commit the pictures.
set -euo pipefail
# shellcheck source=scripts/opening.sh
source "$(dirname "$0")/../scripts/opening.sh"
pictures=$source_dir/help
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
address='https://www.mgtv.com/b/338497/10397433.html'
desktop='#3a6ea5'

no_sound_device
start_display
log=$work/demo_services.log
start_demo_services "$log"

# jpeg PNG OUT: a baseline JPEG of three colour components.
jpeg() { convert "$1" -strip -type TrueColor -interlace none -quality 90 "jpeg:$2"; }

# window_shot ID OUT: the window with the manager's frame, on its own.
window_shot() {
  local x y w h
  read -r x y w h < <(outer_geometry "$1")
  import -window root -crop "${w}x$h+$x+$y" +repage "$2"
}

# 1: the video page in a browser, the client area alone at the picture's size.
site=$(sed -n 's|^video site serving \(http://[^ ]*\)/b/$|\1|p' "$log")
[[ -n $site ]] || fail "the demo services name no video site: $(cat "$log")"
page_log=$work/page_window.log
"$build/varnelo-page-window" "$address" "$site/b/338497/10397433.html" >"$page_log" 2>&1 &
STARTED_PIDS+=($!)
wait_for 30 grep -q '^loaded' "$page_log" || fail "the page did not load: $(cat "$page_log")"
wait_for 10 has_window "演示剧集 第1集 - 芒果TV - Web Browser" || fail "no browser window"
browser=$(window_id "演示剧集 第1集 - 芒果TV - Web Browser")
wait_for 10 settled "$browser" || fail "the browser window did not settle"
sleep 1  # painted
read -r bx by bw bh < <(client_geometry "$browser")
((bw == 1093 && bh == 424)) || fail "browser client area ${bw}x${bh}, not 1093x424"
import -window root -crop "1093x424+$bx+$by" +repage "$work/picture1.png"
xdotool windowclose "$browser" 2>/dev/null || xdotool windowkill "$browser"

# 2: MainWindow as it opens, with what to do where.
start_program "$work/varnelo.log"
xdotool mousemove 0 0
sleep 1
window_shot "$main" "$work/main.png"
fl=$((cx - outer_x)) ft=$((cy - outer_y))
# On the 824 x 727 picture the window's client area starts at (ox, oy).
ox=$((12 + fl)) oy=$((12 + ft))
# arrow FROM_X FROM_Y TO_X TO_Y: a thick red line ending in a head.
# caption X Y TEXT: red text, its top left corner at X Y, about 30 high.
drawing=(-stroke red -strokewidth 5 -fill red -font "$font" -pointsize 24)
arrow() {
  local points
  points=$(awk -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" 'BEGIN {
    dx = x2 - x1; dy = y2 - y1; l = sqrt(dx * dx + dy * dy); ux = dx / l; uy = dy / l
    bx = x2 - 20 * ux; by = y2 - 20 * uy
    printf "line %d,%d %d,%d|polygon %d,%d %d,%d %d,%d", x1, y1, bx, by,
      x2, y2, bx - 10 * uy, by + 10 * ux, bx + 10 * uy, by - 10 * ux }')
  drawing+=(-stroke red -draw "${points%|*}" -draw "${points#*|}")
}
caption() { drawing+=(-stroke none -annotate "+$1+$2" "$3"); }
caption $((ox + 110)) $((oy + 500)) "① 粘贴视频地址"
arrow $((ox + 190)) $((oy + 538)) $((ox + 240)) $((oy + 607))
caption $((ox + 430)) $((oy + 440)) "② 选择播放通道"
arrow $((ox + 560)) $((oy + 478)) $((ox + 657)) $((oy + 611))
caption $((ox + 620)) $((oy + 520)) "③ 开始播放"
arrow $((ox + 715)) $((oy + 558)) $((ox + 745)) $((oy + 605))
convert "$work/main.png" -background "$desktop" -gravity center -extent 824x727 -gravity northwest \
  "${drawing[@]}" "$work/picture2.png"

# 3: playing, an address pasted and channel 2 picked.
play_through 2 "$address"
wait_for 30 grep -q "^channel 2 report event=playing" "$log" || fail "channel 2 did not play"
xdotool mousemove 0 0
sleep 3  # a few seconds into the stream
window_shot "$main" "$work/main_playing.png"
convert "$work/main_playing.png" -background "$desktop" -gravity center -extent 824x726 \
  "$work/picture3.png"

for number in 1 2 3; do jpeg "$work/picture$number.png" "$pictures/picture$number.jpg"; done
identify "$pictures"/picture?.jpg
