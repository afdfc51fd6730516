# shellcheck shell=bash
# Library for the package tests: a fresh Debian 12 root in a folder, made by
# debootstrap from Debian's registry, and commands run inside it. The test
# machine itself is not changed: bwrap enters the root in a mount namespace
# of its own (pivot_root, so that the browser engine's sandbox inside can
# make its namespaces as on a real system).

DEBIAN_MIRROR=${VARNELO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
DEBIAN_SECURITY=${VARNELO_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}

# make_debian_root ROOT LOG: the minimal Debian 12 system (--variant=minbase)
# with the sources a fresh installation has: the release, its updates and
# its security updates.
make_debian_root() {
  # A second try: a download cut short, or a mirror caught mid-update.
  local try
  for try in 1 2; do
    rm -rf "$1"
    debootstrap --variant=minbase bookworm "$1" "$DEBIAN_MIRROR" >"$2" 2>&1 && break
    ((try < 2)) || fail "debootstrap failed: $(tail -n 5 "$2")"
  done
  cat >"$1/etc/apt/sources.list" <<SOURCES
deb $DEBIAN_MIRROR bookworm main
deb $DEBIAN_MIRROR bookworm-updates main
deb $DEBIAN_SECURITY bookworm-security main
SOURCES
  echo 'Acquire::Retries "3";' >"$1/etc/apt/apt.conf.d/80retries"
}

# in_root ROOT COMMAND...: runs COMMAND as root inside ROOT, on the machine's
# network, with ROOT's own /tmp.
in_root() {
  local root=$1
  shift
  bwrap --bind "$root" / --dev /dev --proc /proc --ro-bind /etc/resolv.conf /etc/resolv.conf \
    --perms 1777 --tmpfs /tmp --clearenv --setenv PATH /usr/sbin:/usr/bin:/sbin:/bin \
    --setenv DEBIAN_FRONTEND noninteractive --setenv LANG C.UTF-8 -- "$@"
}

# root_tree ROOT: every file of the system in ROOT, a line each with its type,
# mode, owner, size and link target; leaving out what is not the system's
# (the users' homes, /tmp, /run) and the package manager's own records,
# caches and logs.
root_tree() {
  (cd "$1" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp -o -path ./run \
    -o -path ./home -o -path ./root -o -path ./var/log -o -path ./var/cache -o -path ./var/lib/dpkg \
    -o -path ./var/lib/apt -o -path ./packages \) -prune -o -printf '%p %y %m %U %s %l\n' | sort)
}
