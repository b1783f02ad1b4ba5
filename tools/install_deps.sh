#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; only the missing ones.
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config git python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-nanum libx11-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libsodium-dev libgif-dev
  librsvg2-dev libcairo2-dev libpng-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 chromium
  clang libclang-rt-14-dev lld ccache
  dpkg-dev lintian desktop-file-utils appstream
  emscripten autoconf automake libtool autotools-dev tcl
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
