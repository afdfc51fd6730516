#!/usr/bin/env bash
# startup.sh BUILD [RUNS]: the program's start against a bare frame holding a
# web view (varnelo-baseline-frame), under Xvfb with openbox, with the demo
# services serving the "2.5" notice on 127.0.0.1: the time from exec to the
# window mapped, and the resident memory once idle of the program and of the
# browser engine's processes it started. The two run in turn, RUNS times each
# (10 unless given), after one unmeasured start of each (caches, the engine
# file the program writes beside itself at its first start). Also the notice
# read alone, as the program makes it, which the baseline does not.
set -euo pipefail
# shellcheck source=scripts/opening.sh
source "$(dirname "$0")/../scripts/opening.sh"
# shellcheck source=benchmarks/figures.sh
source "$source_dir/benchmarks/figures.sh"
runs=${2:-10}

no_sound_device
start_display
start_demo_services "$work/demo.log"

timer=$build/benchmarks/varnelo-start-timer
program() { "$timer" Varnelo "$build/varnelo"; }
baseline() { "$timer" "Varnelo baseline" "$build/benchmarks/varnelo-baseline-frame"; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

program >/dev/null || fail "the program's window was never mapped"
baseline >/dev/null || fail "the baseline's window was never mapped"
: >"$work/program"
: >"$work/baseline"
for ((run = 1; run <= runs; ++run)); do
  program >>"$work/program" || fail "run $run: the program's window was never mapped"
  baseline >>"$work/baseline" || fail "run $run: the baseline's window was never mapped"
done
for ((run = 1; run <= runs; ++run)); do
  "$build/benchmarks/varnelo-bench-notice-read" "http://$(setting VARNELO_NOTICE_HOST)/rodizareda1.txt"
done >"$work/notice" || fail "the notice could not be read"

echo "start-up, $runs runs each (medians; exec to mapped, program: $(field map_ms <"$work/program" | sort -g | tr '\n' ' ')ms;" \
  "baseline: $(field map_ms <"$work/baseline" | sort -g | tr '\n' ' ')ms):"
startup=$(field map_ms <"$work/program" | median)
startup_base=$(field map_ms <"$work/baseline" | median)
figure "start: exec to window mapped" "$startup" ms "$startup_base" 1.15
# Not targets. The processor time the program's own threads had used by
# then, which the engine's processes starting beside it do not disturb; and
# when the browser engine's web process had been started: the program makes
# its pane's web view once its window is on the screen, the baseline before.
figure "start: processor time to mapped" "$(field map_cpu_ms <"$work/program" | median)" ms \
  "$(field map_cpu_ms <"$work/baseline" | median)" -
figure "start: exec to engine started" "$(field engine_ms <"$work/program" | median)" ms \
  "$(field engine_ms <"$work/baseline" | median)" -
figure "start: program resident memory" "$(field program_kb <"$work/program" | median)" KiB \
  "$(field program_kb <"$work/baseline" | median)" 1.1
figure "start: engine processes' memory" "$(field engine_kb <"$work/program" | median)" KiB \
  "$(field engine_kb <"$work/baseline" | median)" 1.1
notice=$(field read_ms <"$work/notice" | median)
awk -v n="$notice" -v p="$startup" -v b="$startup_base" 'BEGIN {
  printf "%-34s %10.1f ms (%.3f of the baseline'"'"'s start; without it the ratio would be %.3f)\n",
         "start: the notice read alone", n, n / b, (p - n) / b }'
echo "engine processes per start: program $(field engine_processes <"$work/program" | sort -u | tr '\n' ' ')," \
  "baseline $(field engine_processes <"$work/baseline" | sort -u | tr '\n' ' ')"
