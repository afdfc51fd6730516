#!/usr/bin/env bash
# player_test.sh BUILD PAGE CHANNEL: plays, through a demo channel of the
# built program, an address the channel's service answers with the player
# page PAGE (tests/players/pages/PAGE.html: a page built on one of the common
# JavaScript players, which npm installs into BUILD/players), as a user does;
# and checks that the video runs as on the demo page: past 3 seconds within
# 15 seconds of the click, unmuted, nothing refused, no error; and the pane
# shows the stream's picture, moving.
set -euo pipefail
page=$2
channel=$3
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
# shellcheck source=scripts/playing.sh
source "$scripts/playing.sh"
name=player_$page
[[ -f $build/players/pages/$page.html && -f $build/players/node_modules.stamp ]] ||
  fail "no player page $page in $build/players: build the varnelo-player-pages target"

no_sound_device
open_on_channels "$name"

play_address "https://v.example.com/players/$page.html?from=search"
grep -qxF "channel $channel answers with player page $page" "$log" ||
  fail "channel $channel did not answer with the player page $page: $(grep "^channel $channel" "$log")"
expect_playing
expect_picture "$name"
echo "PASS: $page plays through channel $channel"
