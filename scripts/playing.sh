# shellcheck shell=bash
# Library for ./run, tools/, benchmarks/ and the tests: playing a demo channel
# in the built program, and following its page's player through its reports.
# Source it after program.sh. The functions read $channel (2 to 5) and $log,
# the demo services' log, where the page reports how its player gets on.

# channel_path CHANNEL: the path the program asks that channel's service for.
channel_path() {
  case $1 in
    2) echo /index.php ;;
    3 | 4) echo /video.php ;;
    5) echo /Common/ ;;
    *) fail "no demo channel $1" ;;
  esac
}

# play_address ADDRESS: types the address, picks $channel and presses 开始播放
# as a user does; sets $clicked ($SECONDS then) and fails unless the channel's
# service was asked for the address.
play_address() {
  play_through "${channel:?no channel chosen}" "$1"
  clicked=$SECONDS
  local request
  request="channel $channel GET $(channel_path "$channel")?url=$1"
  wait_for 20 grep -qxF "$request" "${log:?no log of the demo services}" || fail "channel $channel was not asked for $1: $(cat "$log")"
}

# reports WHAT: how many reports starting with WHAT (event=first-frame,
# position=...) the channel's page has made.
reports() { grep -c "^channel $channel report $1" "$log" || true; }
# more_reports_than WHAT COUNT: more than COUNT such reports.
more_reports_than() { (($(reports "$1") > $2)); }

# highest_position: the furthest the player has reported (0 before any report).
highest_position() {
  grep -o "^channel $channel report position=[0-9.]*" "$log" | cut -d= -f2 |
    awk 'BEGIN { p = 0 } $1 + 0 > p { p = $1 + 0 } END { print p }'
}
passed() { awk -v p="$(highest_position)" -v at="$1" 'BEGIN { exit !(p + 0 > at) }'; }

# expect_playing: the player passes 3 seconds within 15 s of the click, told
# it was playing, refused nothing, met no error and kept its sound on.
expect_playing() {
  wait_for $((clicked + 15 - SECONDS)) passed 3 || {
    grep -F "report" "$log" | tail -n 20 >&2
    fail "the player did not pass 3 seconds within 15 s of the click (furthest: $(highest_position))"
  }
  echo "played past 3 s, $((SECONDS - clicked)) s after the click"
  grep -q "^channel $channel report event=playing" "$log" || fail "the page never saw its player start"
  ! grep -q "^channel $channel report event=\(refused\|error\)" "$log" ||
    fail "the player failed: $(grep -m1 "event=\(refused\|error\)" "$log")"
  grep -q "^channel $channel report position=.* muted=false" "$log" || fail "the player was muted"
}

# expect_picture NAME: the pane shows the stream's picture where the page
# holds its player, (20, 90), 480 x 270, one pixel per pixel of the stream,
# and a moment of playing later the picture has moved. The screenshots are
# $shots/NAME.png and NAME.later.png, with the player's part of each in
# NAME.video.png and NAME.video.later.png.
expect_picture() {
  local name=$1 reference=${build:?}/demo-media/reference.png pane_x pane_y
  read -r pane_x pane_y _ _ < <(control_rect MainWindow 超文本浏览框1)
  local video_geometry=480x270+$((${cx:?} + pane_x + 20))+$((${cy:?} + pane_y + 90))
  # look SUFFIX: the screen in $shots/NAME.SUFFIX.png, the player's part in
  # NAME.video.SUFFIX.png (without a suffix, NAME.png and NAME.video.png).
  look() {
    shoot "${shots:?}/$name$1.png"
    convert "$shots/$name$1.png" -crop "$video_geometry" +repage "$shots/$name.video$1.png"
  }
  look ""
  # The bars stand still in the stream; the moving parts, a player's controls
  # and the scaler's rounding stay well under the bound, a black or foreign
  # picture far over it.
  local difference
  difference=$(rmse "$shots/$name.video.png" "$reference")
  echo "difference from the stream's own frame: $difference"
  below "$difference" 0.4 || fail "the pane does not show the stream's picture ($difference)"

  local at
  at=$(highest_position)
  wait_for 10 passed "$(awk -v p="$at" 'BEGIN { print p + 0.6 }')" || {
    grep -F "report" "$log" | tail -n 20 >&2
    fail "playing stopped at $at"
  }
  look .later
  local motion
  motion=$(rmse "$shots/$name.video.png" "$shots/$name.video.later.png")
  echo "difference between the two looks: $motion"
  ! below "$motion" 0.01 || fail "the picture did not move ($motion)"
}
