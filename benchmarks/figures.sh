# shellcheck shell=bash
# Shared by the benchmark scripts: medians, and one row per figure with its
# baseline, the ratio and whether the target is met. Source it.

# median: the median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# figure NAME VALUE UNIT BASELINE MAX_RATIO: a figure against its baseline,
# the target being a ratio of at most MAX_RATIO ("-": no target, shown for
# what it explains).
figure() {
  awk -v name="$1" -v value="$2" -v unit="$3" -v base="$4" -v max="$5" 'BEGIN {
    ratio = value / base
    target = (max == "-") ? "(no target)" : sprintf("target <= %-5s %s", max, (ratio <= max ? "met" : "MISSED"))
    printf "%-34s %10.1f %-3s baseline %10.1f  ratio %5.3f  %s\n", name, value, unit, base, ratio, target
  }'
}

# limit NAME VALUE UNIT MAX: a figure with an absolute target.
limit() {
  awk -v name="$1" -v value="$2" -v unit="$3" -v max="$4" 'BEGIN {
    printf "%-34s %10.3f %-3s target <= %s %s  %s\n", name, value, unit, max, unit,
           (value <= max ? "met" : "MISSED")
  }'
}
