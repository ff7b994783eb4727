#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# The sources follow .clang-format (scripts/check_format.sh names any that do not).
scripts/check_format.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
# The file readers under libFuzzer and the sanitizers, a few seconds each.
scripts/fuzz.sh
