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
  gettext time linux-perf
  dpkg-dev file
  make flex bison
  clang libclang-rt-14-dev clang-format
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, for the tests that numbers are read and
# written the same way whatever the process locale.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  echo "Generating the locale ru_RU.UTF-8"
  if ! grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ru_RU.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
