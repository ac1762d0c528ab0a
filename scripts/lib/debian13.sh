# shellcheck shell=bash
# A Debian 13 (trixie) system made by debootstrap from Debian's archive, and
# commands run inside it as root. Sourced by .ci/debian13 and
# scripts/build-qt-windows; the caller sets `set -euo pipefail`.
#   debian13_make ROOT LOG    makes the system unless ROOT/.made says it is
#   debian13_mount ROOT       mounts /proc, /sys, /dev and /dev/pts (and
#                             resolv.conf) until the shell exits
#   debian13_bind HOSTDIR ROOT DIR   also shows HOSTDIR inside as DIR
#   debian13_inside ROOT CMD  runs CMD with bash in /src inside, clean env

debian13_release=trixie
debian13_mirror=http://deb.debian.org/debian
debian13_mounted=()

debian13_unmount() {
  local i
  for ((i = ${#debian13_mounted[@]} - 1; i >= 0; i--)); do
    umount "${debian13_mounted[i]}" || umount -l "${debian13_mounted[i]}" || true
  done
  debian13_mounted=()
}

debian13_make() {
  local root=$1 log=$2
  [ -e "$root/.made" ] && return 0
  if [ -e "$root" ]; then
    echo "$root holds an unfinished system from an earlier run: remove it (nothing may be mounted under it) and run again" >&2
    return 1
  fi
  command -v debootstrap >/dev/null || apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
  mkdir -p "$(dirname "$root")"
  if ! debootstrap --variant=minbase "$debian13_release" "$root" "$debian13_mirror" >"$log" 2>&1; then
    tail -n 25 "$log" >&2
    # debootstrap may leave its own /proc mounted when it fails.
    umount "$root/proc" 2>/dev/null || true
    return 1
  fi
  umount "$root/proc" 2>/dev/null || true
  cat >"$root/etc/apt/sources.list" <<SOURCES
deb $debian13_mirror $debian13_release main
deb $debian13_mirror $debian13_release-updates main
deb http://deb.debian.org/debian-security $debian13_release-security main
SOURCES
  # No service starts inside: the checks start what they need themselves.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  touch "$root/.made"
}

debian13_mount() {
  local root=$1 fs
  trap debian13_unmount EXIT
  for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
    debian13_mounted+=("$root/$fs")
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

debian13_bind() {
  local hostdir=$1 root=$2 dir=$3
  mkdir -p "$hostdir" "$root$dir"
  mount --bind "$hostdir" "$root$dir"
  debian13_mounted+=("$root$dir")
}

debian13_inside() {
  local root=$1
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 CI="${CI:-}" DEBIAN_FRONTEND=noninteractive TERM=dumb \
    bash -c "mkdir -p /src && cd /src && $2"
}
