#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang, libFuzzer and the
# sanitizers into build-fuzz/ (FUZZ_DIR), then runs every target at once,
# each over its seeds and the corpus kept from earlier runs (FUZZ_KEPT, a
# folder outside the checkout) and on for FUZZ_SECONDS (60) seconds
# (fuzz/README). A crash, a sanitizer report or an abort of a harness fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Cache hits across clones in other folders, as in scripts/build.sh.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_KEPT=${FUZZ_KEPT:-${XDG_CACHE_HOME:-$HOME/.cache}/quelmar/fuzz-corpus}
mkdir -p "$FUZZ_KEPT"
# Configured every time, so the settings above always hold.
CC=clang CXX=clang++ cmake -S fuzz -B "$FUZZ_DIR" -G Ninja \
  -DFUZZ_TARGET_SOURCES="${FUZZ_TARGET_SOURCES:-}" -DFUZZ_SECONDS="$FUZZ_SECONDS" \
  -DFUZZ_KEPT_DIR="$FUZZ_KEPT" >/dev/null
cmake --build "$FUZZ_DIR" -j"$(nproc)"
# Every target at the same time, however few the cores: each runs for its
# full time, so the stage takes about FUZZ_SECONDS whatever the machine.
targets=$(ls fuzz/*_fuzz.cpp | wc -l)
ctest --test-dir "$FUZZ_DIR" --output-on-failure -j"$((targets + 2))"
