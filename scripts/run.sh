#!/usr/bin/env bash
# Sets up, builds and starts the program under the user's display. Without
# arguments it opens the user's own copy of the bundled example, made in the
# user's data folder when it is missing and never overwritten, so a run and
# its save change that copy and never the checkout; other arguments replace
# it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only the program and what it starts or ships beside it (the command-line
# check, the export's helper, the manual, the p-y models page and the
# examples): the first start waits for no test or benchmark, which
# scripts/test.sh builds.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD_DIR" -j"$(nproc)" --target quelmar quelmar-check QuelmarRes quelmar_help_files
if [ "$#" -eq 0 ]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/Quelmar"
  mkdir -p "$data"
  if [ ! -e "$data/example.kvx" ]; then
    cp examples/example.kvx "$data/example.kvx"
  fi
  set -- "$data/example.kvx"
fi
exec "$BUILD_DIR/src/app/quelmar" "$@"
