#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the sample run need.
# Idempotent: quiet and quick when everything is already present.
#
# The documents name Times New Roman for Latin letters and digits and 宋体
# for Chinese: Liberation Serif has Times New Roman's metrics, so LibreOffice
# lays their numbers out as Word would; Noto CJK stands in for 宋体.
# xdg-utils is the desktop's opener for the saved documents.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev googletest
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libzip-dev libpugixml-dev
  fonts-noto-cjk fonts-liberation2
  python3 python3-openpyxl python3-docx
  libreoffice-calc-nogui libreoffice-writer-nogui poppler-utils
  xvfb xauth xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
