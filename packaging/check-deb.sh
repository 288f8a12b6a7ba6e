#!/usr/bin/env bash
# Checks the Debian package that make deb made, without installing it on this system:
#
#   packaging/check-deb.sh tamiru_VERSION_ARCH.deb
#
# Its control fields (Section, Maintainer, Depends on the libraries and the fonts), that apt can
# satisfy its Depends from the archive (a simulated installation), its listing (root owns
# everything, nothing from the build folder); then, as root, dpkg installs it into an empty
# folder of its own (dpkg --root, no chroot), check-install.sh checks that installation below
# /usr (the program in /usr/games) and dpkg --purge must leave no file behind; as another user
# the package is unpacked with dpkg-deb -x and checked the same way. Last, lintian, which fails
# the check on errors and warnings (the tags the package overrides are explained in
# lintian-notes.md; the informational ones are printed).
set -euo pipefail

if [[ $# -ne 1 || ! -f "$1" ]]; then
  echo "usage: $0 PACKAGE.deb" >&2
  exit 2
fi
deb=$1
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "check-deb: $*" >&2
  exit 1
}

field() {
  dpkg-deb -f "$deb" "$1"
}

[[ "$(field Package)" == tamiru ]] || fail "Package is not tamiru"
[[ "$(field Section)" == games ]] || fail "Section is not games"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
[[ "$(basename "$deb")" == "tamiru_$(field Version)_$(field Architecture).deb" ]] ||
  fail "the file is not named tamiru_VERSION_ARCH.deb"
depends=$(field Depends)
for needed in libc6 libsdl2 libpng16 libjpeg62-turbo libvorbisfile3 libfreetype6 libfontconfig1 \
              libspeechd2 fonts-ipafont-gothic fonts-ipafont-mincho; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ "$(field Suggests)" == *speech-dispatcher* ]] || fail "Suggests lacks speech-dispatcher"
echo "check-deb: $(basename "$deb"): Section games, Depends: $depends; Suggests: $(field Suggests)"

# A system whose package lists are known resolves the Depends as apt would on installing.
if compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
  apt-get -s -qq install "$(realpath "$deb")" >/dev/null ||
    fail "apt cannot satisfy the Depends: $(apt-get -s install "$(realpath "$deb")" 2>&1 | tail -5)"
  echo "check-deb: apt can install it with what it depends on"
fi

listing=$(dpkg-deb -c "$deb")
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[[ "$owners" == root/root ]] || fail "files not owned by root: $owners"
if grep -q '_CPack_Packages\|/build/' <<<"$listing"; then fail "build paths in the package"; fi
echo "check-deb: $(wc -l <<<"$listing") entries, all root/root"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
if [[ $(id -u) -eq 0 ]]; then
  # An empty dpkg database: the Depends are not there (apt's simulation answered for them).
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status"
  dpkg --root="$root" --force-depends -i "$deb" >/dev/null 2>&1 ||
    fail "dpkg -i failed: $(dpkg --root="$root" --force-depends -i "$deb" 2>&1 | tail -5)"
  [[ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' tamiru)" == \
     "install ok installed" ]] || fail "dpkg did not leave the package installed"
  "$here/check-install.sh" "$root" /usr games
  dpkg --root="$root" --purge tamiru >/dev/null 2>&1 || fail "dpkg --purge failed"
  left=$(find "$root" -path "$root/var/lib/dpkg" -prune -o -type f -print)
  [[ -z "$left" ]] || fail "dpkg --purge left files: $left"
  echo "check-deb: dpkg installed it, and purging it left no file"
else
  dpkg-deb -x "$deb" "$root"
  "$here/check-install.sh" "$root" /usr games
fi

if command -v lintian >/dev/null; then
  echo "check-deb: lintian:"
  lintian --fail-on error,warning --display-info --pedantic "$deb" ||
    fail "lintian found errors or warnings"
  echo "check-deb: lintian: no error or warning but those the package overrides"
fi
