#!/usr/bin/env bash
# Sets up, builds and starts the program under the user's display. Without
# arguments it opens the user's own copy of the bundled example, made in the
# user's data folder when it is missing and never overwritten, so a run and
# its save change that copy and never the checkout; other arguments replace
# it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ "$#" -eq 0 ]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/Quelmar"
  mkdir -p "$data"
  if [ ! -e "$data/example.kvx" ]; then
    cp examples/example.kvx "$data/example.kvx"
  fi
  set -- "$data/example.kvx"
fi
exec "${BUILD_DIR:-build}/src/app/quelmar" "$@"
