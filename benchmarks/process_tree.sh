# shellcheck shell=bash
# What a process and everything it started cost, read from /proc, for the
# playback benchmarks. Source it after program.sh (process_tree).
# shellcheck source=benchmarks/figures.sh
source "$(dirname "${BASH_SOURCE[0]}")/figures.sh"  # median

clock_ticks=$(getconf CLK_TCK)

# ticks PID: the processor time the process has had, user and system, in
# clock ticks (empty once it has gone).
ticks() {
  # The name, in parentheses, may hold spaces: read the fields after it.
  sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '$1 != "Z" { print $12 + $13 }'
}

# process_name PID: its command name, with Chromium's --type= (renderer,
# gpu-process...) when it has one.
process_name() {
  local type
  # Chromium rewrites its command line as one string: spaces, not NULs.
  type=$(tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | grep -o -- '--type=[a-z-]*' | head -n 1 | cut -d= -f2)
  echo "$(cat "/proc/$1/comm" 2>/dev/null)${type:+:$type}"
}

# snapshot ROOT: a line for each process of ROOT's tree: pid, processor
# ticks, resident KiB now, highest resident KiB so far, name.
snapshot() {
  local pid t memory
  for pid in $(process_tree "$1"); do
    t=$(ticks "$pid")
    [[ -n $t ]] || continue
    memory=$(awk '/^VmRSS/ { r = $2 } /^VmHWM/ { h = $2 } END { print r + 0, h + 0 }' \
      "/proc/$pid/status" 2>/dev/null) || continue
    echo "$pid $t $memory $(process_name "$pid")"
  done
}

# cpu_between BEFORE AFTER: processor seconds the tree spent between two
# snapshots (a process that started between them counts from nothing; one
# that ended between them is lost, which the benchmarks' steady playing
# does not meet).
cpu_between() {
  awk -v hz="$clock_ticks" 'NR == FNR { before[$1] = $2; next }
    { spent += $2 - ($1 in before ? before[$1] : 0) } END { printf "%.3f\n", spent / hz }' "$1" "$2"
}

# processes_of BEFORE SAMPLES AFTER: per process of the AFTER snapshot, its
# name, the processor seconds it spent since BEFORE, its steady resident
# MiB (the median of its samples in SAMPLES, snapshots one after another)
# and its peak (the highest it ever was); the busiest first.
processes_of() {
  local pid t rss hwm name steady spent
  while read -r pid t rss hwm name; do
    # A process with no sample (born after the last) is steady at what it holds now.
    steady=$(awk -v p="$pid" '$1 == p { print $3 }' "$2" | median || echo "$rss")
    spent=$(awk -v p="$pid" -v now="$t" -v hz="$clock_ticks" '$1 == p { before = $2 } END { print (now - before) / hz }' "$1")
    awk -v n="$name" -v c="$spent" -v s="$steady" -v h="$hwm" 'BEGIN { printf "%s %.2f %.0f %.0f\n", n, c, s / 1024, h / 1024 }'
  done <"$3" | sort -k2,2 -g -r
}
