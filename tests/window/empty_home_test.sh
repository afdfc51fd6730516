#!/usr/bin/env bash
# empty_home_test.sh BUILD: the program keeps nothing of what it shows. Run
# twice from an empty home directory, it plays a channel whose page stores a
# cookie, localStorage and IndexedDB, and a demo video; the second run's page
# finds nothing of the first's, and afterwards the home directory holds no
# file of the program's own: only what the system's libraries keep there.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
# shellcheck source=scripts/playing.sh
source "$scripts/playing.sh"
name=empty_home
log=$shots/$name.demo_services.log

home=$work/home
mkdir -m 700 "$home"
with_home "$home"

no_sound_device
start_display
start_demo_services "$log"
: >"$shots/$name.varnelo.log"
for run in 1 2; do
  start_program "$shots/$name.varnelo.log"
  play_through 2 "https://v.example.com/players/storage.html"
  channel=2
  wait_for 20 more_reports_than event=stored $((run - 1)) ||
    fail "run $run: the page did not store: $(grep "^channel 2" "$log" | tail -n 3)"
  play_through 3 "https://www.example.com/v/home.html"
  channel=3
  wait_for 20 more_reports_than event=playing $((run - 1)) ||
    fail "run $run: the demo video did not play"
  xdotool key Escape
  expect_exit 0 "Esc"
done
found=$(grep '^channel 2 report event=stored' "$log" | tail -n 1)
[[ $found == *"found=nothing"* ]] || fail "the second run's page found the first's: $found"

# What the system's libraries keep for themselves, whoever runs them:
# GStreamer's plugin registry, fontconfig's cache and Mesa's shader cache.
kept=$(cd "$home" && find . -type f | sed 's|^\./||' | sort |
  { grep -vE '^\.cache/(gstreamer-1\.0|fontconfig|mesa_shader_cache)/' || true; })
find "$home" -type f | sed "s|^$home/||" | sort >"$shots/$name.files.txt"
[[ -z $kept ]] || fail "the program left in the home directory: $(tr '\n' ' ' <<<"$kept")"
echo "PASS: nothing kept: $(wc -l <"$shots/$name.files.txt") files of the system's libraries only"
