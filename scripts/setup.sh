#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libfreeimage-dev libcgal-dev libboost-dev libhwy-dev libfox-1.6-dev
  libcairo2-dev libfontconfig-dev libfreetype-dev libpng-dev
  fonts-liberation2 fonts-wine fonts-dejavu-core fonts-symbola
  libx11-dev libxext-dev libxtst-dev libxrandr-dev libxfixes-dev xvfb xauth xclip openbox xdotool
  libmuparser-dev qhull-bin
  poppler-utils libpoppler-cpp-dev libcups2-dev
  python3 locales
  clang clang-format libclang-rt-14-dev llvm
  ninja-build ccache mold
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The locales the tests switch to (number text must not follow them), generated when missing.
test_locales=(de_DE)
for l in "${test_locales[@]}"; do
  if ! locale -a | grep -qix "$l.utf8"; then
    echo "setup: generating the $l.UTF-8 locale"
    localedef -i "$l" -f UTF-8 "$l.UTF-8"
  fi
done
