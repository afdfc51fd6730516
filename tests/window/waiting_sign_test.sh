#!/usr/bin/env bash
# waiting_sign_test.sh BUILD: a channel whose server refuses the connection:
# the pane says the page could not be opened, and why. One whose server takes
# the connection and never answers: a sign over the pane says the program is
# waiting for it, until the server gives up and the pane says why.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
name=waiting_sign
sign_colour="#fff4c0"

# Channel 1 (https) is not served by the demo services: its port is free.
port=$(setting VARNELO_CHANNEL1_HOST | sed 's/.*://')
[[ $port =~ ^[0-9]+$ ]] || fail "channel 1 is not on a loopback port here: $port"
open_on_channels "$name"

# The pane's place in the client area.
read -r pane_x pane_y _ _ < <(control_rect MainWindow 超文本浏览框1)
sign_at() { shoot "$shots/$name.png"; [[ $(pixel "$shots/$name.png" $((pane_x + 400)) $((pane_y + 14))) == "$1" ]]; }
not_sign() { ! sign_at "$sign_colour"; }
# Something written in the pane's top 100 rows, which an empty pane has not.
pane_written() {
  shoot "$shots/$name.png"
  local colours
  colours=$(convert "$shots/$name.png" -crop "780x100+$((cx + pane_x + 10))+$((cy + pane_y))" +repage -unique-colors \
    -format '%w' info:)
  ((colours > 8))
}

# Refused at once: the page that failed says so.
play_through 1 "https://www.example.com/v/refused.html"
wait_for 10 pane_written || fail "a refused connection left the pane empty (see $shots/$name.png)"
not_sign || fail "a refused connection showed the waiting sign"
cp "$shots/$name.png" "$shots/$name.refused.png"

# Taken and never answered: the sign, until the server gives up.
perl -MIO::Socket::INET -e '
  my $server = IO::Socket::INET->new(LocalAddr => "127.0.0.1:'"$port"'", Listen => 8, ReuseAddr => 1)
    or die "no listener: $!";
  $| = 1;
  print "listening\n";
  my @held;
  while (my $connection = $server->accept) { push @held, $connection }' >"$work/staller.log" 2>&1 &
staller=$!
STARTED_PIDS+=("$staller")
wait_for 10 grep -q listening "$work/staller.log" || fail "the stalling server did not start"
type_address "https://www.example.com/v/stalled.html"
press_play
wait_for 10 sign_at "$sign_colour" || fail "no waiting sign over the pane (see $shots/$name.png)"
cp "$shots/$name.png" "$shots/$name.waiting.png"
kill "$staller"
wait_for 10 not_sign || fail "the sign stayed after the server closed"
wait_for 10 pane_written || fail "the failed load left the pane empty"
cp "$shots/$name.png" "$shots/$name.failed.png"
kill -0 "$program" || fail "the program ended"
xdotool key Escape
expect_exit 0 "Esc"
echo "PASS: a refused or failed load says why, and a stalled service shows the waiting sign"
