#!/usr/bin/env bash
# first_play.sh BUILD [CHANNEL] [RUNS]: from the click on "开始播放" to the
# first frame that the demo channel's page reports (the demo services log it
# with the monotonic clock), in the program, against the baseline frame
# loading the same address in the same run (on SIGUSR1, the moment taken as
# its click). Channel 2 unless given, RUNS times each (10 unless given), in
# turn, each in a fresh process, after one unmeasured play of each (caches).
set -euo pipefail
# shellcheck source=scripts/opening.sh
source "$(dirname "$0")/../scripts/opening.sh"
# shellcheck source=benchmarks/figures.sh
source "$source_dir/benchmarks/figures.sh"
# shellcheck source=scripts/playing.sh
source "$scripts/playing.sh"
channel=${2:-2}
runs=${3:-10}
[[ $channel == [23] ]] || fail "channel 2 or 3"
path=$(channel_path "$channel")

no_sound_device
start_display
log=$work/demo.log
start_demo_services "$log"
address="https://www.example.com/v/${channel}0417.html"
url="http://$(setting "VARNELO_CHANNEL${channel}_HOST")$path?url=$address"
trigger=$build/benchmarks/varnelo-bench-trigger

# first_frame_after COUNT CLICKED: waits for the frame report after COUNT and
# prints its milliseconds after CLICKED.
first_frame_after() {
  wait_for 30 more_reports_than event=first-frame "$1" ||
    fail "no first frame within 30 s: $(grep "^channel $channel report" "$log" | tail -n 3)"
  grep "^channel $channel report event=first-frame" "$log" | sed -n "$(($1 + 1))p" |
    sed -n 's/.*clock_ms=\([0-9.]*\).*/\1/p' | awk -v c="$2" '{ printf "%.1f\n", $1 - c }'
}

# Ends a program started here and waits for it and the engine's processes.
end() {
  local engine
  engine=$(pgrep -P "$1" || true)
  end_process "$1"
  for pid in $engine; do wait_for 10 has_ended "$pid" || kill -9 "$pid" 2>/dev/null || true; done
}

play_program() {
  : >"$work/program.log"
  start_program "$work/program.log"
  type_address "$address"
  pick_channel $((channel - 1))
  local before clicked
  local x y
  read -r x y < <(control_point MainWindow 按钮1)
  before=$(reports event=first-frame)
  clicked=$("$trigger" click $((cx + x)) $((cy + y)))
  first_frame_after "$before" "$clicked"
  end "$program"
}

play_baseline() {
  "$build/benchmarks/varnelo-baseline-frame" "$url" >>"$work/baseline.log" 2>&1 &
  local baseline=$! before clicked
  STARTED_PIDS+=("$baseline")
  wait_for 30 has_window "Varnelo baseline" || fail "the baseline frame did not open"
  wait_for 10 settled "$(window_id "Varnelo baseline")" || fail "the baseline frame did not settle"
  before=$(reports event=first-frame)
  clicked=$("$trigger" signal "$baseline")
  first_frame_after "$before" "$clicked"
  end "$baseline"
}

play_program >/dev/null
grep -qF "channel $channel GET $path?url=$address" "$log" || fail "the program did not ask for $url"
play_baseline >/dev/null
: >"$work/program"
: >"$work/baseline"
for ((run = 1; run <= runs; ++run)); do
  play_program >>"$work/program"
  play_baseline >>"$work/baseline"
done
! grep -q "^channel $channel report event=\(refused\|error\)" "$log" ||
  fail "a player failed: $(grep -m1 "event=\(refused\|error\)" "$log")"
echo "first play, channel $channel, $runs runs each (medians; program: $(sort -g "$work/program" | tr "\n" " ")ms; baseline: $(sort -g "$work/baseline" | tr "\n" " ")ms):"
figure "first play: click to first frame" "$(median <"$work/program")" ms "$(median <"$work/baseline")" 1.1
