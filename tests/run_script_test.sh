#!/usr/bin/env bash
# run_script_test.sh SOURCE: ./run as a newcomer starts it on a machine with
# no display: it brings up a virtual one, plays a demo channel there and says
# so, with the screenshot saved. Runs in a network of its own, where the
# program's fixed ports are free.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
# shellcheck source=scripts/display.sh
source "$source_dir/scripts/display.sh"
own_network "$@"

out=$(mktemp)
shot=$source_dir/build/screenshots/run.png
rm -f "$shot"
(cd "$source_dir" && unset DISPLAY && exec ./run) >"$out" 2>&1 &
run=$!
STARTED_PIDS+=("$run")  # ./run ends what it started when it is ended
played() { grep -q "The video plays" "$out"; }
played_or_ended() { played || ! kill -0 "$run"; }
played_in_time() { wait_for 240 played_or_ended && played; }
played_in_time || fail "./run did not play the demo: $(tail -n 20 "$out")"
[[ -s $shot ]] || fail "./run saved no screenshot"
kill -TERM "$run"
wait "$run" 2>/dev/null || true
rm -f "$out"
echo "PASS: ./run"
