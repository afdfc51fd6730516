#!/usr/bin/env bash
# help_scroll.sh BUILD: HelpWindow's panel swept from 0 to its last position
# one step at a time through the desktop host on a virtual screen (see
# help_scroll.cpp); keeps a picture of the last step in BUILD/screenshots.
set -euo pipefail
build=$(cd "$1" && pwd)
bench=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=benchmarks/figures.sh
source "$bench/figures.sh"
mkdir -p "$build/screenshots"
result=$(bash "$bench/../scripts/with_display.sh" "$build/benchmarks/varnelo-bench-help-scroll" \
  "$build/screenshots/bench_help_scroll.png")
field() { sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p" <<<"$result"; }
echo "help panel: $(field steps) steps to position $(field last_position)"
limit "help panel: mean work per step" "$(field mean_ms)" ms 2
limit "help panel: 99th percentile" "$(field p99_ms)" ms 8
echo "  (worst step $(field max_ms) ms; from the new position to its frame painted: mean" \
  "$(field latency_mean_ms) ms, 99th percentile $(field latency_p99_ms) ms, worst $(field latency_max_ms) ms," \
  "the frame clock painting once a refresh interval)"
