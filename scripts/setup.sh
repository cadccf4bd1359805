#!/usr/bin/env bash
# Installs every Debian package Brelvo needs to build, run and test.
# Idempotent: when everything is installed it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake ninja-build pkg-config g++ ccache git
  libwxgtk3.2-dev wx3.2-doc libmuparser-dev librapidxml-dev libglm-dev nlohmann-json3-dev
  libgl1-mesa-dri libglu1-mesa-dev mesa-utils libcurl4-openssl-dev
  libgtest-dev googletest libuchardet-dev
  xvfb xauth xdotool x11-apps x11-utils imagemagick
  gettext time
  dpkg-dev file
  make flex bison
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
