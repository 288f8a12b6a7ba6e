#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need. Quick and silent when
# everything is already there; otherwise one apt-get run (as root, or through sudo).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho
  libpng-dev libjpeg-dev libogg-dev libvorbis-dev libspeechd-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  file  # make deb: CPack finds the programs whose libraries the package depends on with it
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
