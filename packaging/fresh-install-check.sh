#!/usr/bin/env bash
# Installs the Debian package on a freshly made Debian 12 (bookworm) system and plays it there,
# as a player who has just installed it would:
#
#   sudo packaging/fresh-install-check.sh [--no-recommends] [--no-window] [--refresh] [PACKAGE.deb]
#
# The package defaults to the newest tamiru_*.deb that make deb left in the repository. Needs
# root (chroot, mount) and the Debian archive (MIRROR, SECURITY_MIRROR), so it is run by hand,
# not by CI. The system is made once with mmdebstrap (variant apt: the essential packages and
# apt, nothing else) as FRESH_DIR/base.tar, kept for the next runs (--refresh makes it again),
# and unpacked anew into FRESH_DIR/root for every run. There:
#
#   apt-get install ./PACKAGE.deb resolves the package's Depends (and Recommends, unless
#     --no-recommends) from the archive, and nothing is left unresolved for its programs (ldd);
#   tamiru --version and --help, tamiru-lint --help and tamiru-pack --help answer; tamiru-lint
#     finds nothing wrong in the installed demo, tamiru-pack lists one of its archives;
#   the demo menu entry's command, run headless by the unprivileged user "nobody" with a home
#     of its own, clicks through the whole demo story (1900 frames), shows its text, keeps its
#     settings in ~/.local/share/tamiru/ and leaves the installed files as they were;
#   unless --no-window, xvfb is installed and the same command plays 120 frames in a window on
#     a virtual display (SDL_AUDIODRIVER=dummy);
#   apt-get purge removes every file of the package.
#
# Prints what it resolved and how long each step took; exit status 1 on the first fault.
set -euo pipefail

fresh=${FRESH_DIR:-/var/tmp/fresh-bookworm}
mirror=${MIRROR:-http://deb.debian.org/debian}
security_mirror=${SECURITY_MIRROR:-http://deb.debian.org/debian-security}
recommends=yes
window=yes
refresh=no
deb=""
for argument in "$@"; do
  case $argument in
    --no-recommends) recommends=no ;;
    --no-window) window=no ;;
    --refresh) refresh=yes ;;
    -*) echo "usage: $0 [--no-recommends] [--no-window] [--refresh] [PACKAGE.deb]" >&2; exit 2 ;;
    *) deb=$argument ;;
  esac
done
repository=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z "$deb" ]]; then
  # shellcheck disable=SC2012
  deb=$(ls -t "$repository"/tamiru_*.deb 2>/dev/null | head -1 || true)
fi
if [[ -z "$deb" || ! -f "$deb" ]]; then
  echo "$0: no package (make deb makes one)" >&2
  exit 2
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "$0: must run as root (chroot and mount)" >&2
  exit 2
fi

start=$SECONDS
step_start=$SECONDS
step() {
  echo "fresh-install: [$((SECONDS - step_start)) s] $*"
  step_start=$SECONDS
}
fail() {
  echo "fresh-install: $*" >&2
  exit 1
}

root=$fresh/root
# What is mounted below the root, deepest first.
unmount_all() {
  local point
  for point in $(findmnt -rn -o TARGET | grep "^$root/" | sort -r); do
    umount "$point"
  done
}
trap unmount_all EXIT

if ! command -v mmdebstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap \
    >/dev/null
fi
mkdir -p "$fresh"
if [[ $refresh == yes || ! -f "$fresh/base.tar" ]]; then
  # Check-Valid-Until off: a mirror frozen at a date serves Release files past their validity.
  rm -f "$fresh/base.new.tar"
  mmdebstrap --quiet --mode=root --format=tar --variant=apt \
    --aptopt='Acquire::Check-Valid-Until "false"' bookworm "$fresh/base.new.tar" \
    "deb $mirror bookworm main" "deb $mirror bookworm-updates main" \
    "deb $security_mirror bookworm-security main"
  mv "$fresh/base.new.tar" "$fresh/base.tar"
  step "made a bookworm system with mmdebstrap: $fresh/base.tar"
fi

unmount_all
rm -rf --one-file-system "$root"
mkdir "$root"
tar -xpf "$fresh/base.tar" -C "$root" --numeric-owner
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
package=$(basename "$deb")
install -m 644 "$deb" "$root/tmp/$package"
step "unpacked a fresh system in $root"

# Commands in the fresh system: as root, and as the player (nobody, with a home of its own).
as_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
player=/tmp/player
mkdir -p "$root$player/home" "$root$player/out"
chown -R 65534:65534 "$root$player"
as_player() {
  chroot "$root" env -i PATH=/usr/bin:/bin:/usr/games LANG=C.UTF-8 HOME="$player/home" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
}

install_options=(-y)
[[ $recommends == yes ]] || install_options+=(--no-install-recommends)
log=$fresh/apt-install.log
as_root apt-get update -q >"$log" 2>&1 || { cat "$log"; fail "apt-get update failed"; }
status=0
as_root sh -c "cd /tmp && apt-get install ${install_options[*]} ./$package" >>"$log" 2>&1 ||
  status=$?
if [[ $status -ne 0 ]]; then
  tail -30 "$log"
  fail "apt-get install ./$package ended with status $status"
fi
# shellcheck disable=SC2016
[[ "$(as_root dpkg-query -W -f='${Status}' tamiru)" == "install ok installed" ]] ||
  fail "the package is not installed"
new=$(sed -n '/^The following NEW packages will be installed:/,/^[0-9]* upgraded/p' "$log" |
  sed '1d;$d' | tr -s ' \n' '  ' | sed 's/^ //;s/ $//')
echo "fresh-install: $package ($(stat -c %s "$deb") bytes);" \
  "$(wc -w <<<"$new") packages newly installed:"
fold -s -w 96 <<<"$new" | sed 's/^/  /'
grep -E '^(Need to get|After this operation)' "$log" | sed 's/^/  /'
step "apt-get install ${install_options[*]} ./$package (log: $log)"

for program in /usr/games/tamiru /usr/bin/tamiru-lint /usr/bin/tamiru-pack; do
  missing=$(as_root ldd "$program" | grep 'not found' || true)
  [[ -z "$missing" ]] || fail "$program: libraries not found: $missing"
done
# shellcheck disable=SC2016
version=$(as_root dpkg-query -W -f='${Version}' tamiru)
[[ "$(as_player tamiru --version)" == "tamiru $version" ]] ||
  fail "tamiru --version does not say $version"
for command in "tamiru --help" "tamiru-lint --help" "tamiru-pack --help"; do
  # shellcheck disable=SC2086
  as_player $command 2>&1 | grep -q '^usage: ' || fail "$command does not show the usage"
done
lint=$(as_player tamiru-lint /usr/share/tamiru/demo 2>&1) ||
  { echo "$lint"; fail "tamiru-lint faults the installed demo"; }
echo "fresh-install: tamiru-lint on the installed demo: $lint"
as_player tamiru-pack list /usr/share/tamiru/demo/data/sysse.cab >/dev/null ||
  fail "tamiru-pack cannot list the installed demo's sysse.cab"
step "every program's libraries are there; --version, --help, tamiru-lint and tamiru-pack answer"

# The demo menu entry's command, headless: past the logo and the notice, "start" on the title,
# then a click every half second through the story; a dump mid-story and one at the end.
entry=$root/usr/share/applications/io.github.tamiru.Tamiru.Demo.desktop
[[ -f "$entry" ]] || fail "no demo menu entry"
read -r -a command <<<"$(sed -n 's/^Exec=//p' "$entry")"
echo "fresh-install: the demo entry's command: ${command[*]}"
{
  echo "20 click 400 300"; echo "40 click 400 300"; echo "110 click 400 340"
  seq 160 30 1900 | sed 's/$/ click 400 300/'
  echo "700 dump $player/out/story.json"
} >"$root$player/clicks.txt"
status=0
as_player "${command[@]}" --headless --frames 1900 --input "$player/clicks.txt" \
  --dump "$player/out/end.json" >"$root$player/out.txt" 2>&1 || status=$?
sed 's/^/  /' "$root$player/out.txt"
[[ $status -eq 0 ]] || fail "the demo entry's command ended with status $status"
grep -q '"frame": 1900' "$root$player/out/end.json" || fail "the run did not reach frame 1900"
grep -q '"scene": \[' "$root$player/out/story.json" ||
  fail "the story was not on screen at frame 700"
grep -q '"backlog": \[ *"' "$root$player/out/story.json" ||
  fail "no message had been shown by frame 700"
if grep -E '^tamiru: (no text|warning|error)' "$root$player/out.txt"; then
  fail "the demo complained"
fi
settings=$(find "$root$player/home/.local/share/tamiru" -path '*/config/conf.dat' -print -quit)
[[ -n "$settings" ]] || fail "no settings file below ~/.local/share/tamiru"
as_root dpkg --verify tamiru || fail "the installed files changed"
step "the demo entry's command played the demo story headless as nobody (exit 0)"

if [[ $window == yes ]]; then
  as_root apt-get install -y -q --no-install-recommends xvfb xauth >>"$log" 2>&1 ||
    fail "xvfb could not be installed"
  step "installed xvfb"
  status=0
  as_player env SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
    "${command[@]}" --frames 120 --dump "$player/out/window.json" \
    >"$root$player/out.txt" 2>&1 || status=$?
  if [[ $status -ne 0 ]]; then
    cat "$root$player/out.txt"
    fail "in a window, the command ended with status $status"
  fi
  grep -q '"frame": 120' "$root$player/out/window.json" ||
    fail "in a window, the run did not reach frame 120"
  step "the demo entry's command played 120 frames in a window on a virtual display (exit 0)"
fi

as_root apt-get purge -y -q tamiru >>"$log" 2>&1 || fail "apt-get purge tamiru failed"
for path in /usr/games/tamiru /usr/bin/tamiru-lint /usr/share/tamiru \
            /usr/share/applications/io.github.tamiru.Tamiru.Demo.desktop; do
  [[ ! -e "$root$path" ]] || fail "apt-get purge left $path"
done
step "apt-get purge tamiru removed its files"
echo "fresh-install: passed in $((SECONDS - start)) s"
