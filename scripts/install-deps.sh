#!/usr/bin/env bash
# Installs everything the build, the tests and the game need on Debian 12.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config git ca-certificates \
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6 \
  qt6-qpa-plugins libqt6svg6 qt6-tools-dev-tools \
  libgl1-mesa-dev libxkbcommon-dev libfontconfig-dev \
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev \
  clang-14 libclang-rt-14-dev \
  fonts-dejavu-core fonts-liberation2 \
  xvfb xauth \
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
  dpkg-dev file desktop-file-utils appstream \
  >/dev/null
