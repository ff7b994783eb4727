#!/usr/bin/env bash
# The fuzz stage must fail when a harness aborts: builds a scratch fuzz
# project (in the folder given) with one target that aborts on its first
# input, runs scripts/fuzz.sh on it and expects that run to fail because of
# that target.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:?usage: check_stage_fails.sh SCRATCH_BUILD_FOLDER}
rm -rf "$scratch"
out=$(FUZZ_DIR="$scratch" FUZZ_KEPT="$scratch/kept" \
      FUZZ_TARGET_SOURCES="$root/fuzz/selfcheck/aborts_fuzz.cpp" \
      "$root/scripts/fuzz.sh" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  printf '%s\n' "$out"
  echo "FAILED: the fuzz stage passed a target that aborts on its first input"
  exit 1
fi
if ! grep -q 'aborts_fuzz_short .*Failed' <<<"$out" || ! grep -q 'deadly signal' <<<"$out"; then
  printf '%s\n' "$out"
  echo "FAILED: the fuzz stage failed, but not because the aborting target aborted"
  exit 1
fi
rm -rf "$scratch"
echo "the fuzz stage fails on a target that aborts on its first input"
