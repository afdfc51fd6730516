#!/usr/bin/env bash
# long_evening.sh BUILD [PLAYS]: a long evening's watching. The program
# plays PLAYS videos (100 unless given) through demo channels 2 to 5 in
# turn, a new address each time, as a user does: each play waits for the
# page's first frame. After the 1st, 25th, 50th and last play (once the
# memory has settled) it prints the resident memory of the program and of
# each engine process, and at the end how much the whole grew for each play
# after the 25th.
set -euo pipefail
# shellcheck source=scripts/opening.sh
source "$(dirname "$0")/../scripts/opening.sh"
# shellcheck source=scripts/playing.sh
source "$scripts/playing.sh"
# shellcheck source=benchmarks/process_tree.sh
source "$source_dir/benchmarks/process_tree.sh"
plays=${2:-100}

no_sound_device
start_display
log=$work/demo.log
start_demo_services "$log"
program_log=$shots/long_evening.varnelo.log
: >"$program_log"
start_program "$program_log"

# settled_memory: once the tree's resident total stays within 1 MiB over two
# seconds, "name MiB" for each process, by name, and "total MiB".
settled_memory() {
  local before after
  before=$(snapshot "$program" | awk '{ s += $3 } END { print s + 0 }')
  for _ in $(seq 1 15); do
    sleep 2  # the span over which it must stay put
    after=$(snapshot "$program" | awk '{ s += $3 } END { print s + 0 }')
    ((after - before < 1024 && before - after < 1024)) && break
    before=$after
  done
  snapshot "$program" | awk '$5 != "bwrap" { mib[$5] += $3 / 1024; total += $3 / 1024 }
    END { for (n in mib) printf "%s %.0f\n", n, mib[n]; printf "total %.0f\n", total }' | sort
}

declare -A at
for ((play = 1; play <= plays; ++play)); do
  channel=$((2 + (play - 1) % 4))
  before=$(reports event=first-frame)
  kill -0 "$program" 2>/dev/null || fail "the program ended before play $play: $(tail -n 5 "$program_log")"
  play_address "https://www.example.com/v/evening-$play.html"
  wait_for 30 more_reports_than event=first-frame "$before" ||
    fail "play $play (channel $channel) showed no frame: $(tail -n 3 "$log"); the program: $(tail -n 5 "$program_log")"
  case $play in
    1 | 25 | 50 | "$plays") at[$play]=$(settled_memory) ;;
  esac
done
shoot "$shots/long_evening.png"

echo "resident memory (MiB) after each number of plays, channels 2 to 5 in turn:"
marks=()
for mark in 1 25 50 "$plays"; do
  [[ -n ${at[$mark]:-} && ! " ${marks[*]} " =~ \ $mark\  ]] && marks+=("$mark")
done
printf "%-18s" "plays"
printf "%8s" "${marks[@]}"
echo
for process in $(awk '$1 != "total" { print $1 }' <<<"${at[$plays]}") total; do
  printf "%-18s" "$process"
  for mark in "${marks[@]}"; do
    printf "%8s" "$(awk -v p="$process" '$1 == p { print $2 }' <<<"${at[$mark]}")"
  done
  echo
done
if ((plays > 25)); then
  awk -v a="$(awk '$1 == "total" { print $2 }' <<<"${at[25]}")" \
    -v b="$(awk '$1 == "total" { print $2 }' <<<"${at[$plays]}")" -v n="$((plays - 25))" \
    'BEGIN { printf "growth after the 25th play: %.0f MiB in %d plays, %.2f MiB a play\n", b - a, n, (b - a) / n }'
fi
