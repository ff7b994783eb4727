#!/usr/bin/env bash
# The solver's regression check (tools/quelmar-corpus/README.md): builds a
# base revision (default: main) in a git worktree of its own and the working
# tree, generates the set of projects once with the working tree's
# generator, runs every project through both builds and lists every project
# whose status, step count or results changed, with a count of each kind of
# change.
#
#   scripts/regress.sh [BASE] [--jobs N] [--timeout SECONDS] [--tolerance T]
#   scripts/regress.sh --write-expected [--select]
#
# --write-expected rewrites tests/data/corpus/expected.tsv from the working
# tree for the projects the table names (--select chooses them afresh: every
# feature of the set, fast projects only; see the README).
#
# Work folders: build-regress/ (REGRESS_DIR), the working tree's build in
# build/ (BUILD_DIR). Exit status 0 when nothing changed, 1 when something did.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BASE=main
JOBS=$(nproc)
TIMEOUT=120
TOLERANCE=1e-9
WRITE_EXPECTED=0
SELECT=0
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) JOBS=$2; shift 2 ;;
    --timeout) TIMEOUT=$2; shift 2 ;;
    --tolerance) TOLERANCE=$2; shift 2 ;;
    --write-expected) WRITE_EXPECTED=1; shift ;;
    --select) SELECT=1; shift ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) BASE=$1; shift ;;
  esac
done
WORK=${REGRESS_DIR:-$ROOT/build-regress}
BUILD_DIR=${BUILD_DIR:-build}
BUILD_JOBS=${BUILD_JOBS:-3}
EXPECTED=$ROOT/tests/data/corpus/expected.tsv
TOOL=tools/quelmar-corpus
mkdir -p "$WORK"

# Configures (once) and builds only the given targets of the tree at $1 into $2.
build_targets() {
  local src=$1 dir=$2
  shift 2
  # Cache hits across the trees: paths relative to each tree's own folder.
  CCACHE_BASEDIR=$src CCACHE_NOHASHDIR=true
  export CCACHE_BASEDIR CCACHE_NOHASHDIR
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  else
    cmake -S "$src" -B "$dir" >/dev/null  # picks up a runner copied in since
  fi
  local log=$WORK/$(basename "$dir").log
  cmake --build "$dir" --target "$@" -j"$BUILD_JOBS" >"$log" 2>&1 ||
    { tail -30 "$log"; echo "build of $src failed (log: $log)" >&2; exit 2; }
}

echo "building the working tree ($BUILD_DIR)"
build_targets "$ROOT" "$ROOT/$BUILD_DIR" quelmar-corpus-generate quelmar-corpus-run \
  quelmar-corpus-compare
TREE_BIN=$ROOT/$BUILD_DIR/$TOOL

echo "generating the set ($WORK/set)"
rm -rf "$WORK/set"
# A project the program refuses is named and left out of the set.
"$TREE_BIN/quelmar-corpus-generate" "$WORK/set" ||
  echo "warning: the projects named above are refused and left out" >&2

# Runs the projects named on stdin ("SIDE NAME" lines) through the runner of
# each side, JOBS at a time, each record into $WORK/records-SIDE/NAME.rec.
# A run past the timeout leaves the record "timeout", one that ends
# abnormally "crashed <exit status>".
run_projects() {
  xargs -P "$JOBS" -L 1 bash -c '
    side=$0 name=$1
    out=$WORK/records-$side/$name.rec
    bin=$WORK/runner-$side
    set +e
    # Its temporary folder under the side'"'"'s own, which a timeout leaves behind.
    TMPDIR=$WORK/tmp-$side timeout "$TIMEOUT" "$bin" "$WORK/set/$name.kvx" >"$out.tmp" 2>/dev/null
    rc=$?
    set -e
    if [ $rc -eq 124 ]; then echo timeout >"$out"; rm -f "$out.tmp"
    elif [ $rc -ne 0 ]; then echo "crashed $rc" >"$out"; rm -f "$out.tmp"
    else mv "$out.tmp" "$out"; fi'
}
export WORK TIMEOUT

# The processor time of a side's records, summed.
cpu_total() { cat "$WORK/records-$1"/*.rec | awk -F'\t' '$1 == "# cpu-seconds" { s += $2 } END { printf "%.1f", s }'; }

if [ "$WRITE_EXPECTED" = 1 ]; then
  ln -sf "$TREE_BIN/quelmar-corpus-run" "$WORK/runner-tree"
  rm -rf "$WORK/records-tree" "$WORK/tmp-tree" && mkdir -p "$WORK/records-tree" "$WORK/tmp-tree"
  if [ "$SELECT" = 1 ]; then
    # Every project once, to time it and choose.
    names=$(cut -f1 "$WORK/set/features.tsv")
  else
    [ -f "$EXPECTED" ] || { echo "no $EXPECTED: choose the projects with --select" >&2; exit 2; }
    names=$(grep -v '^#' "$EXPECTED" | cut -f1 | uniq)
  fi
  echo "running $(echo "$names" | wc -l) projects"
  echo "$names" | sed 's/^/tree /' | run_projects
  if [ "$SELECT" = 1 ]; then
    # Each project's processor time and the statuses its load cases and
    # special steps end in, which count as features too.
    for f in "$WORK/records-tree"/*.rec; do
      n=$(basename "$f" .rec)
      t=$(awk -F'\t' '$1 == "# cpu-seconds" { print $2 }' "$f")
      s=$(awk -F'\t' '$3 == "status" { print "status:" $4 }' "$f" | sort -u | tr '\n' '\t')
      printf '%s\t%s\t%s\n' "$n" "${t:-999}" "$s"
    done | sort -k1,1 >"$WORK/times.tsv"
    # The four fastest projects of each feature, then the fast projects in
    # the order of their names: at most 200, each under 0.5 s, 40 s in all.
    names=$(awk -F'\t' -v each=4 -v limit=0.5 -v budget=40 -v most=200 '
      NR == FNR { time[$1] = $2; for (i = 3; i <= NF; ++i) if ($i != "") has[$1, ++m[$1]] = $i; next }
      { for (i = 2; i <= NF; ++i) has[$1, ++m[$1]] = $i; order[++n] = $1 }
      function choose(p) { if (!(p in chosen)) { chosen[p] = 1; used += time[p]; ++count } }
      END {
        for (k = 1; k <= n; ++k) {
          p = order[k]
          for (j = 1; j <= m[p]; ++j) {
            f = has[p, j]; features[f] = 1
            # Insert p among the fastest of f.
            for (r = 1; r <= each; ++r) {
              q = fast[f, r]
              if (q == "" || time[p] < time[q]) {
                for (s = each; s > r; --s) fast[f, s] = fast[f, s - 1]
                fast[f, r] = p; break
              }
            }
          }
        }
        for (f in features) for (r = 1; r <= each; ++r) if (fast[f, r] != "") choose(fast[f, r])
        for (k = 1; k <= n && count < most; ++k) {
          p = order[k]
          if (time[p] <= limit && used + time[p] <= budget) choose(p)
        }
        for (p in chosen) print p
      }' "$WORK/times.tsv" "$WORK/set/features.tsv" | sort)
  fi
  mkdir -p "$(dirname "$EXPECTED")"
  {
    echo "# Expected records of part of the solver's regression set (tools/quelmar-corpus/README.md):"
    echo "# project, then its record line. Rewritten by scripts/regress.sh --write-expected;"
    echo "# change it only in a commit that says why the results changed."
    for n in $names; do
      grep -v '^#' "$WORK/records-tree/$n.rec" | sed "s/^/$n\t/"
    done
  } >"$EXPECTED"
  used=$(for n in $names; do cat "$WORK/records-tree/$n.rec"; done |
    awk -F'\t' '$1 == "# cpu-seconds" { s += $2 } END { printf "%.1f", s }')
  echo "wrote $EXPECTED: $(echo "$names" | wc -w) projects, $used s of processor time"
  exit 0
fi

echo "building the base $BASE ($WORK/base-src)"
BASE_SHA=$(git rev-parse --verify "$BASE^{commit}")
if [ ! -d "$WORK/base-src" ]; then
  # --force: also where an earlier base worktree's folder was removed by hand.
  git worktree add --force --detach "$WORK/base-src" "$BASE_SHA" >/dev/null
else
  git -C "$WORK/base-src" checkout --detach --force "$BASE_SHA" >/dev/null 2>&1
fi
# The base builds the working tree's runner, so that both records are read
# and written alike (the runner reads only what every revision holds).
rm -rf "$WORK/base-src/$TOOL"
cp -r "$ROOT/$TOOL" "$WORK/base-src/$TOOL"
build_targets "$WORK/base-src" "$WORK/base-build" quelmar-corpus-run
ln -sf "$WORK/base-build/$TOOL/quelmar-corpus-run" "$WORK/runner-base"
ln -sf "$TREE_BIN/quelmar-corpus-run" "$WORK/runner-tree"

names=$(cut -f1 "$WORK/set/features.tsv")
echo "running $(echo "$names" | wc -l) projects through $BASE ($(git rev-parse --short "$BASE_SHA")) and the working tree, $JOBS at a time, ${TIMEOUT} s each"
rm -rf "$WORK/records-base" "$WORK/records-tree" "$WORK/tmp-base" "$WORK/tmp-tree"
mkdir -p "$WORK/records-base" "$WORK/records-tree" "$WORK/tmp-base" "$WORK/tmp-tree"
start=$(date +%s)
for n in $names; do printf 'base %s\ntree %s\n' "$n" "$n"; done | run_projects
echo "ran in $(($(date +%s) - start)) s; processor time: base $(cpu_total base) s, working tree $(cpu_total tree) s"
echo
set +e
"$TREE_BIN/quelmar-corpus-compare" --tolerance "$TOLERANCE" "$WORK/records-base" "$WORK/records-tree"
status=$?
set -e
echo
echo "records: $WORK/records-base, $WORK/records-tree; projects: $WORK/set"
exit $status
