#!/usr/bin/env bash
# Checks an installation of tamiru, staged or real:
#
#   packaging/check-install.sh ROOT PREFIX [GAMES_DIR]
#
# ROOT is what was given as DESTDIR (/ for a real installation), PREFIX the installation prefix
# and GAMES_DIR where the player's program is below it (bin, or games for the Debian package).
# Every installed file must be there and well formed; the desktop entries and the metainfo must
# pass desktop-file-validate and appstreamcli (when installed); and the demo menu entry's command
# must play the installed demo headless for 300 frames as a player who cannot write the demo's
# folder, its settings going to $XDG_DATA_HOME/tamiru/, and (where xvfb-run is installed) for
# 120 frames in a window on a virtual display. Prints what it checked; exit status 1 on the
# first fault.
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 ROOT PREFIX [GAMES_DIR]" >&2
  exit 2
fi
root=${1%/}
prefix=${2%/}
games=${3:-bin}
base="$root$prefix"
id=io.github.tamiru.Tamiru

fail() {
  echo "check-install: $*" >&2
  exit 1
}

# The file below the prefix must exist (and be executable with -x).
need() {
  local mode=$1 path=$base/$2
  [[ -f "$path" ]] || fail "missing $path"
  if [[ $mode == -x && ! -x "$path" ]]; then fail "$path is not executable"; fi
  return 0
}

need -x "$games/tamiru"
need -x bin/tamiru-lint
need -x bin/tamiru-pack
for page in man6/tamiru.6 man1/tamiru-lint.1 man1/tamiru-pack.1; do
  need -f "share/man/$page.gz"
  gzip -t "$base/share/man/$page.gz" || fail "share/man/$page.gz is not gzip"
  # The page must format without a warning from groff (where man is installed).
  if command -v man >/dev/null; then
    warnings=$(zcat "$base/share/man/$page.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 \
      man --warnings -l - 2>&1 >/dev/null || true)
    [[ -z "$warnings" ]] || fail "share/man/$page.gz: $warnings"
  fi
done
need -f share/doc/tamiru/copyright
need -f share/doc/tamiru/changelog.gz
need -f "share/metainfo/$id.metainfo.xml"
for side in 16 24 32 48 64 128 256; do
  icon=share/icons/hicolor/${side}x${side}/apps/$id.png
  need -f "$icon"
  # The PNG header: the signature, then the IHDR chunk's width and height.
  header=$(od -An -tx1 -N24 "$base/$icon" | tr -d ' \n')
  expected=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$side" "$side")
  [[ "$header" == "$expected" ]] || fail "$icon is not a ${side}x${side} PNG"
done
for file in README.txt data/scp/AppAccess.txt data/scp/layer.txt data/bgm.cab data/sysse.cab; do
  need -f "share/tamiru/demo/$file"
done
for folder in config save; do
  [[ ! -e "$base/share/tamiru/demo/$folder" ]] || fail "a player's $folder/ was installed with the demo"
done

# The desktop entries: valid, and their commands name the installed program and demo.
main_entry=$base/share/applications/$id.desktop
demo_entry=$base/share/applications/$id.Demo.desktop
need -f "share/applications/$id.desktop"
need -f "share/applications/$id.Demo.desktop"
grep -qx "Exec=$prefix/$games/tamiru %f" "$main_entry" || fail "$main_entry: wrong Exec"
grep -qx "Exec=$prefix/$games/tamiru $prefix/share/tamiru/demo" "$demo_entry" ||
  fail "$demo_entry: wrong Exec"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$main_entry" "$demo_entry"
  echo "check-install: desktop-file-validate: both entries valid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$base/share/metainfo/$id.metainfo.xml"
fi
echo "check-install: every file is in place under $base"

# The demo menu entry's command, run headless (its paths moved below ROOT for a staged
# installation) by a player who cannot write the installed demo.
read -r -a command <<<"$(sed -n 's/^Exec=//p' "$demo_entry")"
[[ ${#command[@]} -eq 2 ]] || fail "$demo_entry: Exec should be the program and the demo"
program=$root${command[0]}
demo=$root${command[1]}
work=$(mktemp -d)
chmod 755 "$work"
restore=""
cleanup() {
  if [[ -n "$restore" ]]; then chmod -R u+w "$demo"; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/data" "$work/runtime" "$work/out"
as_player=()
if [[ $(id -u) -eq 0 ]]; then
  # Root writes anywhere: the game runs as the unprivileged user 65534 ("nobody").
  chown -R 65534:65534 "$work/home" "$work/data" "$work/runtime" "$work/out"
  chmod 700 "$work/runtime"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod -R a-w "$demo"
  restore=yes
fi
before=$(find "$demo" | sort | md5sum)
status=0
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/data" \
  XDG_RUNTIME_DIR="$work/runtime" "${as_player[@]}" \
  "$program" --headless --frames 300 --dump "$work/out/d.json" "$demo" \
  >"$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
[[ $status -eq 0 ]] || fail "the demo entry's command ended with status $status"
grep -q '"frame": 300' "$work/out/d.json" || fail "the dump does not end at frame 300"
grep -q "tamiru: the game folder " "$work/out.txt" || fail "the game did not say where its files went"
settings=$(find "$work/data/tamiru" -path '*/config/conf.dat' -print -quit)
[[ -n "$settings" ]] || fail "no settings file below \$XDG_DATA_HOME/tamiru"
[[ "$(find "$demo" | sort | md5sum)" == "$before" ]] || fail "the run changed the installed demo"
echo "check-install: the demo entry's command played 300 frames; settings in ${settings#"$work/data/"}"

# The same command as the menu starts it, in a window: on a virtual X display (where xvfb-run is
# installed) for 120 frames, the sound going nowhere, by the same player.
if command -v xvfb-run >/dev/null; then
  status=0
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy "${as_player[@]}" \
    timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
    "$program" --frames 120 --dump "$work/out/w.json" "$demo" >"$work/out.txt" 2>&1 || status=$?
  [[ $status -eq 0 ]] || { cat "$work/out.txt"; fail "in a window, the command ended with status $status"; }
  grep -q '"frame": 120' "$work/out/w.json" || fail "in a window, the dump does not end at frame 120"
  [[ "$(find "$demo" | sort | md5sum)" == "$before" ]] || fail "the run changed the installed demo"
  echo "check-install: in a window on a virtual display, the demo entry's command played 120 frames"
fi
