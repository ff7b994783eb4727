#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang, libFuzzer and the
# sanitizers into build-fuzz/ (FUZZ_DIR), then runs each over its seeds and
# for a few seconds (fuzz/README). A crash, a sanitizer report or an abort
# of a harness fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Cache hits across clones in other folders, as in scripts/build.sh.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
if [ ! -f "$FUZZ_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B "$FUZZ_DIR" -G Ninja \
    -DFUZZ_TARGET_SOURCES="${FUZZ_TARGET_SOURCES:-}" >/dev/null
fi
cmake --build "$FUZZ_DIR" -j"$(nproc)"
ctest --test-dir "$FUZZ_DIR" --output-on-failure -j"$(nproc)"
