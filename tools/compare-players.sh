#!/usr/bin/env bash
# compare-players.sh BUILD [SECONDS] [PAGE...]: for whoever adds a player
# page (tests/players/pages/): plays each page (all of them unless named) in
# the built program's browser pane, through a demo channel as a user does,
# and then in Chromium, on one virtual screen, from the build's demo services
# (started afresh for each run, so that each has a log of its own); and
# prints, side by side, how far each got in SECONDS (15 unless given) after
# the channel was asked, or what went wrong first.
#   program_file=PATH  another build of the program (as for the tests)
#   channel=N          the demo channel, 2 to 5 (3 unless given)
#   WEBKIT_GST_ENABLE_HLS_SUPPORT=1 and the like reach the program as given.
# Screenshots: BUILD/screenshots/compare_PAGE.{pane,chromium}.png; logs of
# each run are named at the end.
set -euo pipefail
# shellcheck source=scripts/opening.sh
source "$(dirname "$0")/../scripts/opening.sh"
# shellcheck source=scripts/playing.sh
source "$scripts/playing.sh"
# shellcheck source=scripts/chromium.sh
source "$scripts/chromium.sh"
seconds=${2:-15}
channel=${channel:-3}
channel_path "$channel" >/dev/null
pages=("${@:3}")
if ((${#pages[@]} == 0)); then
  # The player pages: those that report how their player gets on (the
  # others there try the pane's handling of misbehaving pages).
  for file in "$build"/players/pages/*.html; do
    # (playback-cost is the playback benchmark's, and wants a stream named.)
    [[ $file != */playback-cost.html ]] || continue
    if grep -q 'report\.js' "$file"; then pages+=("$(basename "$file" .html)"); fi
  done
fi
((${#pages[@]} > 0)) || fail "no player pages in $build/players: build the varnelo-player-pages target"

"$source_dir/tools/install-dependencies.sh" chromium
logs=$shots/compare
mkdir -p "$logs"

address() { echo "https://v.example.com/players/$1.html?from=compare"; }

# outcome SHOT: once SECONDS have passed since $clicked, a screenshot and the
# furthest position, with the first error or refusal the page reported.
outcome() {
  while ((SECONDS < clicked + seconds)); do sleep 0.2; done
  shoot "$1"
  local problem
  problem=$(grep -m1 "^channel $channel report event=\(refused\|error\)" "$log" |
    sed 's/^channel [0-9]* report event=//; s/ clock_ms=.*//' || true)
  echo "$(highest_position) s${problem:+, $problem}"
}

# in_pane PAGE: the page in the built program, as player_test.sh plays it.
in_pane() {
  STARTED_PIDS=()
  trap cleanup EXIT  # in this subshell: only what it started
  log=$logs/$1.pane.demo_services.log
  start_demo_services "$log"
  : >"$logs/$1.pane.varnelo.log"
  start_program "$logs/$1.pane.varnelo.log"
  play_address "$(address "$1")"
  outcome "$shots/compare_$1.pane.png"
}

# in_chromium PAGE: the channel's answer to the same address, in Chromium.
in_chromium() {
  STARTED_PIDS=()
  trap cleanup EXIT
  log=$logs/$1.chromium.demo_services.log
  start_demo_services "$log"
  local base
  base=$(sed -n "s/^channel $channel serving //p" "$log")
  # Kiosk puts the page at the screen's corner, as a screenshot wants.
  start_chromium "$logs/$1.chromium.log" --kiosk "$base?url=$(address "$1")"
  wait_for 30 grep -q "^channel $channel GET $(channel_path "$channel")?url=" "$log" ||
    fail "Chromium did not ask channel $channel (see $logs/$1.chromium.log)"
  clicked=$SECONDS
  outcome "$shots/compare_$1.chromium.png"
  end_chromium
}

# run WHERE PAGE: the outcome, or why the run itself failed.
run() {
  local result
  if result=$( ("in_$1" "$2") 2>"$work/run.err"); then
    echo "$result"
  else
    echo "not played: $(grep -m1 '^FAIL' "$work/run.err" | cut -c7-)"
  fi
}

no_sound_device
start_display
declare -A pane chromium
for page in "${pages[@]}"; do
  echo "$page: in the pane..." >&2
  pane[$page]=$(run pane "$page")
  echo "$page: in Chromium..." >&2
  chromium[$page]=$(run chromium "$page")
done

echo
echo "Furthest position in $seconds s after the channel was asked (channel $channel):"
format="%-20s | %-45s | %s\n"
# shellcheck disable=SC2059  # the one format, kept in a variable
printf "$format" page "pane (${program_file:-$build/varnelo})" "Chromium $(chromium --version 2>/dev/null | awk '{print $2}')"
for page in "${pages[@]}"; do
  # shellcheck disable=SC2059
  printf "$format" "$page" "${pane[$page]}" "${chromium[$page]}"
done
echo
echo "Logs: $logs/; screenshots: $shots/compare_*.png"
