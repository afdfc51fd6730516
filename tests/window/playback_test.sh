#!/usr/bin/env bash
# playback_test.sh BUILD CHANNEL: plays a demo channel in the built program as
# a user does, with a typed address, and checks that the video really runs:
# the page's player reports its position to the demo service, passing 3
# seconds within 15 seconds of the click, unmuted and not refused; and the
# pane shows the stream's picture, moving.
set -euo pipefail
channel=$2
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
# shellcheck source=scripts/playing.sh
source "$scripts/playing.sh"
name=play_channel$channel

no_sound_device
open_on_channels "$name"

play_address "https://www.example.com/v/${channel}0417.html?from=search&t=$channel"
expect_playing
expect_picture "$name"
echo "PASS: channel $channel plays"
