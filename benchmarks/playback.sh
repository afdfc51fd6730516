#!/usr/bin/env bash
# playback.sh BUILD [RUNS]: what a playing video costs. Each stream of
# BUILD/bench-media (the varnelo-bench-media target) plays through demo
# channel 3 in the program, as a user plays it, and then the same channel
# page in Chromium (--disable-gpu, a window of the pane's size) on the same
# virtual screen, RUNS times each in turn (2 unless given); ffmpeg decoding
# the same file to nothing in real time is the floor. After a warm-up of
# $warmup s, $measured s of playing are measured: processor seconds per
# second of video of the whole process tree (and of the display server
# apart), the page's shown and dropped frames, and each process's resident
# memory (steady: the median of a sample a second; peak: the highest it
# ever was). Then the share of one core the program takes with nothing
# played, and with the 1080p video paused, and Chromium with it paused.
#   streams="1080p.mp4 ..."  only those streams
#   sides="program"          only those sides (program, chromium)
#   program_file=PATH        another build of the program (as for the tests)
# Screenshots: BUILD/screenshots/playback_*.png.
set -euo pipefail
# shellcheck source=scripts/opening.sh
source "$(dirname "$0")/../scripts/opening.sh"
# shellcheck source=scripts/playing.sh
source "$scripts/playing.sh"
# shellcheck source=scripts/chromium.sh
source "$scripts/chromium.sh"
# shellcheck source=benchmarks/process_tree.sh
source "$source_dir/benchmarks/process_tree.sh"
runs=${2:-2}
warmup=5
measured=20
channel=3
media=$build/bench-media
[[ -f $media/ready ]] || fail "no benchmark streams in $media: build the varnelo-bench-media target"
# stream (under bench-media/), what it is
read -ra streams <<<"${streams:-1080p/index.m3u8 720p/index.m3u8 1080p.mp4}"
sides=${sides:-program chromium}
declare -A described=(
  ["1080p/index.m3u8"]="1080p30 H.264/AAC, 5 Mbit/s, HLS (MPEG-TS) through hls.js"
  ["720p/index.m3u8"]="720p30 H.264/AAC, 2.5 Mbit/s, HLS (MPEG-TS) through hls.js"
  ["1080p.mp4"]="1080p30 H.264/AAC, 5 Mbit/s, one MP4 file as the video's source"
)
address() { echo "https://v.example.com/players/playback-cost.html?stream=$1"; }

no_sound_device
start_display
log=$work/demo.log
start_demo_services "$log"
channel_url=$(sed -n "s/^channel $channel serving //p" "$log")
command -v chromium >/dev/null || fail "no chromium: ./bench installs it"

# latest_report: the page's latest position report.
latest_report() { grep "^channel $channel report position=" "$log" | tail -n 1; }
# field NAME REPORT: that field of a report.
field() { grep -o " $1=[^ ]*" <<<"$2" | cut -d= -f2; }
# counts REPORT: "position frames dropped" of a position report.
counts() { echo "$(field position "$1") $(field frames "$1") $(field dropped "$1")"; }
# fresh_report: waits for the page's next position report, so that a
# snapshot taken then goes with the position it reports.
fresh_report() {
  wait_for 5 more_reports_than position= "$(reports position=)" || fail "the page stopped reporting"
}

# measure ROOT NAME: measures the playing in ROOT's process tree; prints
# "cost display frames dropped shown"; leaves each process's share in
# $work/NAME.processes (name, processor s per s of video, steady and peak MiB).
measure() {
  local root=$1 name=$2
  local p0 f0 d0 x0 p1 f1 d1 x1 line
  fresh_report
  snapshot "$root" >"$work/before"
  x0=$(ticks "$display_server")
  read -r p0 f0 d0 <<<"$(counts "$(latest_report)")"
  : >"$work/samples"
  local until=$((SECONDS + measured))
  while ((SECONDS < until)); do
    snapshot "$root" >>"$work/samples"
    sleep 1
  done
  fresh_report
  snapshot "$root" >"$work/after"
  x1=$(ticks "$display_server")
  line=$(latest_report)
  read -r p1 f1 d1 <<<"$(counts "$line")"
  processes_of "$work/before" "$work/samples" "$work/after" |
    awk -v video="$(awk -v a="$p0" -v b="$p1" 'BEGIN { print b - a }')" '{ printf "%s %.3f %s %s\n", $1, $2 / video, $3, $4 }' \
    >"$work/$name.processes"
  awk -v cpu="$(cpu_between "$work/before" "$work/after")" -v p0="$p0" -v p1="$p1" \
    -v x="$((x1 - x0))" -v hz="$clock_ticks" -v frames="$((f1 - f0))" -v dropped="$((d1 - d0))" \
    -v shown="$(field shown "$line")" 'BEGIN {
      video = p1 - p0
      if (video < measured / 2) { print "played only " video " s"; exit 1 }
      printf "%.3f %.3f %d %d %s\n", cpu / video, x / hz / video, frames, dropped, shown
    }' measured="$measured"
}

# start_playing: waits for the page to play past 3 s, then for the warm-up.
start_playing() {
  wait_for 40 passed 3 || fail "the page did not play past 3 s: $(grep "report event=\(error\|refused\)" "$log" | head -n 3)"
  sleep "$warmup"  # not a wait for a condition: the warm-up is a duration
}

in_program() {
  : >"$work/program.log"
  start_program "$work/program.log"
  play_address "$(address "$1")"
  start_playing
  local figures
  figures=$(measure "$program" program)
  shoot "$shots/playback_$(tr / _ <<<"$1").program.png"
  end_process "$program"
  echo "$figures"
}

# chromium_on STREAM: Chromium on the channel page of the stream, its page
# the pane's size (Chromium's own bar takes 56 pixels) at MainWindow's place.
chromium_on() {
  start_chromium "$work/chromium.log" --disable-features=Translate --window-size=816,656 \
    --window-position=240,160 --app="$channel_url?url=$(address "$1")"
}

in_chromium() {
  local figures
  chromium_on "$1"
  start_playing
  figures=$(measure "$browser" chromium)
  shoot "$shots/playback_$(tr / _ <<<"$1").chromium.png"
  end_chromium
  echo "$figures"
}

# floor FILE: processor seconds per second of video of ffmpeg decoding it to
# nothing at the video's own pace.
floor() {
  local seconds spent
  seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$1")
  TIMEFORMAT='%U %S'
  spent=$({ time ffmpeg -nostdin -loglevel error -re -i "$1" -f null - >/dev/null 2>&1; } 2>&1)
  awk -v spent="$spent" -v seconds="$seconds" 'BEGIN { split(spent, t, " "); printf "%.3f\n", (t[1] + t[2]) / seconds }'
}

# idle_share ROOT NAME: the share of one core ROOT's process tree takes in
# $measured s; each process's in $work/NAME.idle.
idle_share() {
  snapshot "$1" >"$work/before"
  sleep "$measured"  # the measured span itself
  snapshot "$1" >"$work/after"
  processes_of "$work/before" "$work/after" "$work/after" |
    awk -v s="$measured" '$2 > 0 { printf "%s%s %.4f", (NR > 1 ? "; " : ""), $1, $2 / s }' >"$work/$2.idle"
  awk -v cpu="$(cpu_between "$work/before" "$work/after")" -v s="$measured" 'BEGIN { printf "%.4f\n", cpu / s }'
}

# paused_share ROOT NAME X Y: pauses the playing video with a click at the
# screen's (X, Y), as on most players, and measures as idle_share does.
paused() { [[ $(field paused "$(latest_report)") == true ]]; }
paused_share() {
  xdotool mousemove "$3" "$4" click 1
  wait_for 5 paused || fail "the video did not pause"
  idle_share "$1" "$2"
}

# column_median COLUMN FILE: empty (0 to awk) for a side not run.
column_median() { awk -v c="$1" '{ print $c }' "$2" | median || true; }

echo "playback: $runs runs of each side, $measured s measured after $warmup s of warm-up, on a ${SCREEN_WIDTH}x$SCREEN_HEIGHT virtual screen, no sound device"
echo "Chromium: $(chromium --version 2>/dev/null)"
for stream in "${streams[@]}"; do
  key=$(tr / _ <<<"$stream")
  : >"$work/$key.program"
  : >"$work/$key.chromium"
  for ((run = 1; run <= runs; ++run)); do
    for side in $sides; do
      echo "$stream: run $run in $side..." >&2
      "in_$side" "$stream" >>"$work/$key.$side"
      cp "$work/$side.processes" "$work/$key.$side.processes"
    done
  done
  file=$media/$stream
  [[ $stream != */index.m3u8 ]] || file=$media/${stream%/index.m3u8}.mp4
  floor_cost=$(floor "$file")
  echo
  echo "== ${described[$stream]} (shown at $(awk '{ print $5 }' "$work/$key.program" | tail -n 1) in the pane, $(awk '{ print $5 }' "$work/$key.chromium" | tail -n 1) in Chromium; medians)"
  awk -v pc="$(column_median 1 "$work/$key.program")" -v cc="$(column_median 1 "$work/$key.chromium")" \
    -v px="$(column_median 2 "$work/$key.program")" -v cx="$(column_median 2 "$work/$key.chromium")" \
    -v fl="$floor_cost" -v hd="$([[ $stream == 1080p* ]] && echo 1 || echo 0)" '
    function ratio(a, b) { return b > 0 ? sprintf("%9.2f", a / b) : sprintf("%9s", "-") }
    BEGIN {
      printf "%-40s %8s %8s %8s %9s %9s\n", "", "program", "Chromium", "floor", "/Chromium", "/floor"
      printf "%-40s %8.3f %8.3f %8.3f %s %s%s\n", "processor s per s of video (tree)", pc, cc, fl,
             ratio(pc, cc), ratio(pc, fl),
             (hd && cc > 0) ? (pc / cc <= 1.3 ? "  target <= 1.3 x Chromium met" : "  target <= 1.3 x Chromium MISSED") : ""
      printf "%-40s %8.3f %8.3f %8s %s\n", "display server s per s of video", px, cx, "-", ratio(px, cx)
    }'
  printf "%-40s %8s %8s\n" "frames shown in $measured s (dropped), each run" \
    "$(awk '{ printf "%s%d(%d)", (NR > 1 ? "," : ""), $3, $4 }' "$work/$key.program")" \
    "$(awk '{ printf "%s%d(%d)", (NR > 1 ? "," : ""), $3, $4 }' "$work/$key.chromium")"
  dropped=$(awk '{ s += $4 } END { print s + 0 }' "$work/$key.program")
  [[ $stream != 1080p* ]] || echo "dropped frames in the program: $dropped  target 0 $( ((dropped == 0)) && echo met || echo MISSED)"
  echo "each process (last run): processor s per s of video, resident MiB steady/peak"
  for side in program chromium; do
    [[ -s $work/$key.$side.processes ]] || continue
    printf "  %-9s%s\n" "$side:" "$(awk '{ printf "%s%s %s, %s/%s", (NR > 1 ? "; " : ""), $1, $2, $3, $4 }' "$work/$key.$side.processes")"
  done
done

echo
echo "== while nothing plays: the share of one core (target for the program: <= 0.02)"
: >"$work/program.log"
start_program "$work/program.log"
sleep "$warmup"  # the window's start settles
idle=$(idle_share "$program" nothing)
play_address "$(address 1080p/index.m3u8)"
start_playing
paused=$(paused_share "$program" paused $((cx + 400)) $((cy + 300)))
shoot "$shots/playback_paused.program.png"
end_process "$program"
chromium_on 1080p/index.m3u8
start_playing
chromium_paused=$(paused_share "$browser" chromium_paused 640 516)
end_chromium
awk -v i="$idle" -v p="$paused" -v c="$chromium_paused" -v ie="$(cat "$work/nothing.idle")" \
  -v pe="$(cat "$work/paused.idle")" -v ce="$(cat "$work/chromium_paused.idle")" 'BEGIN {
  printf "%-40s %8.4f  %s  (%s)\n", "MainWindow, nothing played", i, (i <= 0.02 ? "met" : "MISSED"), ie
  printf "%-40s %8.4f  %s  (%s)\n", "a 1080p video paused in the pane", p, (p <= 0.02 ? "met" : "MISSED"), pe
  printf "%-40s %8.4f  (%s)\n", "the same paused in Chromium", c, ce
}'
