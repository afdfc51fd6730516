#!/usr/bin/env bash
# installed_program_test.sh BUILD ROOT: the program the package installed in
# the Debian root ROOT (package_test.sh), started by its command as the
# root's ordinary user, on this test's virtual screen and loopback network:
# it starts skinned, with a font for its Chinese texts, shows MainWindow
# against the demo notice, plays a demo channel's stream in its pane, and
# ends with Esc.
set -euo pipefail
root=$(cd "$2" && pwd)
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/../window/program_test.sh"
# shellcheck source=scripts/playing.sh
source "$scripts/playing.sh"

[[ -n $(chroot "$root" fc-list :lang=zh family) ]] || fail "no font in the root draws Chinese"
# What the program runs to open the download address.
chroot "$root" sh -c 'command -v xdg-open' >/dev/null || fail "the root has no xdg-open"

start_display
channel=2
log=$shots/package_demo_services.log
start_demo_services "$log"
program_file=$work/start-installed
# The user's session in the root: its /tmp, the display's socket, the
# machine's devices and kernel views as a desktop has them. The web
# process's sandbox inside makes its own namespaces.
cat >"$program_file" <<SCRIPT
#!/bin/sh
exec bwrap --bind "$root" / --dev /dev --bind /proc /proc --ro-bind /sys /sys --perms 1777 --tmpfs /tmp \
  --bind /tmp/.X11-unix /tmp/.X11-unix --clearenv \
  -- setpriv --reuid=1000 --regid=1000 --init-groups \
  env HOME=/home/viewer USER=viewer XDG_RUNTIME_DIR=/run/user/1000 DISPLAY="$DISPLAY" LANG=C.UTF-8 \
  PATH=/usr/local/bin:/usr/bin:/bin varnelo
SCRIPT
chmod 755 "$program_file"
program_log=$shots/package_varnelo.log
: >"$program_log"
start_program "$program_log"
shot=$shots/package_main_window.png
shoot "$shot"
expect_window 800 703 "MainWindow: $(cat "$program_log")"
expect_colour "$shot" 20 660 "$(skin_colour window)" "the installed program's window"

play_address "https://www.example.com/v/20417.html?from=package"
expect_playing
expect_picture package_play
# The installed program found its sandbox check beside it, and the check
# started a sandboxed web process.
! grep -q "without a sandbox" "$program_log" || fail "the installed program runs the pages unsandboxed: $(cat "$program_log")"
key_to "$main" Escape
expect_exit 0 Esc
echo "PASS: the installed program plays"
