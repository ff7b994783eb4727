#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ source under src/, tests/,
# bench/ or tools/ does not follow .clang-format. The style is pinned to
# clang-format 14 (other versions may break lines differently).
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=clang-format
command -v clang-format-14 >/dev/null 2>&1 && FORMAT=clang-format-14
git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'tools/*.cpp' 'tools/*.h' | xargs -0 -r -n 100 "$FORMAT" --dry-run --Werror
