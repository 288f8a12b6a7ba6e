#!/usr/bin/env bash
# Checks the Debian package that make deb made, without installing it:
#
#   packaging/check-deb.sh tamiru_VERSION_ARCH.deb
#
# Its control fields (Section, Maintainer, Depends on the libraries and the fonts), its listing
# (root owns everything, nothing from the build folder), then its contents unpacked, as
# check-install.sh checks an installation below /usr (the program in /usr/games), and lintian,
# which fails the check only on errors (its warnings are printed; see lintian-notes.md).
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
              fonts-ipafont-gothic fonts-ipafont-mincho; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
echo "check-deb: $(basename "$deb"): Section games, Depends: $depends"

listing=$(dpkg-deb -c "$deb")
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[[ "$owners" == root/root ]] || fail "files not owned by root: $owners"
if grep -q '_CPack_Packages\|/build/' <<<"$listing"; then fail "build paths in the package"; fi
echo "check-deb: $(wc -l <<<"$listing") entries, all root/root"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
chmod 755 "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
"$here/check-install.sh" "$unpacked" /usr games

if command -v lintian >/dev/null; then
  echo "check-deb: lintian:"
  lintian --fail-on error --display-info "$deb" || fail "lintian found errors"
fi
