#!/usr/bin/env bash
# Fails when two of the program's static libraries define the same external
# symbol: the linker would silently take whichever archive it meets first.
set -euo pipefail
build_dir=$1
dups=$(find "$build_dir/src" -name '*.a' | sort | while read -r lib; do
  nm -C --defined-only -g "$lib" 2>/dev/null |
    awk -v lib="$lib" '$2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; print lib "\t" substr($0, 3) }'
done | sort -u | awk -F'\t' '{ n[$2]++; l[$2] = l[$2] " " $1 } END { for (s in n) if (n[s] > 1) print s ":" l[s] }')
if [ -n "$dups" ]; then
  echo "symbols defined in more than one library:"
  echo "$dups"
  exit 1
fi
