#!/usr/bin/env bash
# run_target.sh replay TARGET CORPUS
#   runs every input in CORPUS once; fails on the first that breaks a rule.
# run_target.sh fuzz TARGET CORPUS WORK SECONDS
#   fuzzes from CORPUS for SECONDS. New inputs go to WORK/corpus (kept for the
#   next run), an input that breaks a rule to WORK/ as crash-*, timeout-*,
#   leak-* or oom-*.
set -euo pipefail
mode=$1 target=$2 corpus=$3
case $mode in
  replay)
    inputs=("$corpus"/*)
    [[ -e ${inputs[0]} ]] || { echo "no inputs in $corpus" >&2; exit 1; }
    exec "$target" "${inputs[@]}"
    ;;
  fuzz)
    work=$4 seconds=$5
    mkdir -p "$work/corpus"
    # -timeout: one input running that long counts as a hang.
    exec "$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$work/" "$work/corpus" "$corpus"
    ;;
  *)
    echo "usage: run_target.sh replay|fuzz TARGET CORPUS [WORK SECONDS]" >&2
    exit 2
    ;;
esac
