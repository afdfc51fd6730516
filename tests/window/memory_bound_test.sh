#!/usr/bin/env bash
# memory_bound_test.sh BUILD: a page that takes memory without end is ended
# near the web process's bound, within seconds; the pane says the page was
# stopped, the program lives on, and the next play shows its video.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
name=memory_bound
bound_mib=2048

no_sound_device
open_on_channels "$name"
play_through 2 "https://v.example.com/players/memory-hog.html"
wait_for 20 grep -q "^channel 2 report event=allocated mib=512" "$log" || fail "the page did not take memory"

# The largest resident memory of its own (anonymous: not the libraries it
# shares with other processes, some 200 MiB, which the engine's bound does
# not count) of any web process under the program, in MiB.
largest_resident() {
  local pid largest=0 kib
  for pid in $(process_tree "$program"); do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == WebKitWebProces* ]] || continue
    kib=$(awk '/^RssAnon:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    ((kib > largest)) && largest=$kib
  done
  echo $((largest / 1024))
}
peak=0
hog_ended() {
  local now
  now=$(largest_resident)
  ((now > peak)) && peak=$now
  # The page's background is dark; the pane's notice white.
  shoot "$shots/$name.png"
  [[ $(pixel "$shots/$name.png" 400 300) == "#ffffff" ]]
}
wait_for 30 hog_ended || fail "the page was not stopped (largest web process: $peak MiB; $(tail -n 2 "$log"))"
echo "stopped; the largest web process seen: $peak MiB, $(grep -c "event=allocated" "$log") reports of 256 MiB"
# The engine checks the process's own memory twice a second; between two
# checks this page takes some 200 MiB, and on a busy machine a check may
# come a good deal later.
((peak < bound_mib + 512)) || fail "a web process reached $peak MiB, past the bound of $bound_mib"
kill -0 "$program" || fail "the program ended"

play_through 3 "https://www.example.com/v/after-the-hog.html"
wait_for 20 grep -q "^channel 3 report event=playing" "$log" || fail "the next play did not play"
xdotool key Escape
expect_exit 0 "Esc"
echo "PASS: a page taking memory without end is stopped at the bound, and the next play works"
