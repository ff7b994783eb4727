#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (and xdg-utils, through
# which the program opens its manual, CSV files and workbooks; desktop-file-utils
# and shared-mime-info, whose update-desktop-database and update-mime-database the
# README's install steps call; clang with its libFuzzer and sanitizer runtimes for
# the fuzz targets; poppler-utils, whose pdftotext the tests read the printed
# report and the manual back with). Safe to run again:
# it asks apt only for what is missing.
set -euo pipefail
pkgs=(g++ cmake ninja-build ccache libgtest-dev libgmock-dev libbenchmark-dev
      zlib1g-dev libjpeg-dev qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
      libgl-dev libglu1-mesa-dev xvfb xauth clang-format libxlsxwriter-dev libzip-dev
      python3 libgl1-mesa-dri libglx-mesa0 xdg-utils desktop-file-utils shared-mime-info
      clang libclang-rt-dev poppler-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
