#!/usr/bin/env bash
# Sets up, builds and starts the program on the bundled example project
# (other arguments replace it), under the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ "$#" -eq 0 ]; then
  set -- examples/example.kvx
fi
exec "${BUILD_DIR:-build}/src/app/quelmar" "$@"
