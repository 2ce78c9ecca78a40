#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libfreeimage-dev libcgal-dev libfox-1.6-dev
  libcairo2-dev libfontconfig-dev libfreetype-dev
  fonts-liberation2 fonts-wine fonts-dejavu-core
  libx11-dev xvfb xauth
  libmuparser-dev qhull-bin
  poppler-utils
  python3
  clang libclang-rt-14-dev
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
