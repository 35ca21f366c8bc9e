#!/usr/bin/env bash
# Builds every libFuzzer target under fuzz/ with clang and runs it.
#
# Usage: bash scripts/run-fuzz.sh          replay every seed, then a fixed-seed
#                                          run of 2000 inputs per target: the
#                                          same commit always gives the same
#                                          verdict (this is what CI runs)
#        bash scripts/run-fuzz.sh RUNS [SECONDS]
#                                          explore: a random seed, RUNS inputs
#                                          (-1: no limit) for at most SECONDS
#                                          (default 60) per target
#        bash scripts/run-fuzz.sh --build  only build the targets
# With ZR_FUZZ_TREE=DIR the targets are those a sanitizer tree configured
# with -DZR_FUZZ_TARGETS=ON has built over its own libraries (coverage in
# the targets' own code only): scripts/run-tests.sh, and so CI, runs its
# bounded runs there, which spares a fourth build of every library.
# A crash, leak or sanitizer report (undefined behaviour included) fails. An
# exploratory run keeps what it found in build-fuzz/found/<target>/: add such
# an input to the target's seeds/ folder together with its fix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zororare-ccache}"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

explore_runs="${1:-}"
explore_seconds="${2:-60}"
ci_runs=2000
ci_seed=1

tree="${ZR_FUZZ_TREE:-build-fuzz}"
if [ "$tree" = build-fuzz ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1 -DNDEBUG" -DZR_BUILD_FUZZ=ON -DZR_BUILD_TESTS=OFF -DZR_BUILD_BENCH=OFF >/dev/null
fi
targets=$(cmake --build "$tree" --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p')
if [ -z "$targets" ]; then
  echo "no fuzz targets"
  exit 0
fi
cmake --build "$tree" -j "$(nproc)" --target $targets
[ "$explore_runs" = "--build" ] && exit 0

# run_logged LOG COMMAND...: runs the command, and on failure shows the end of
# its log and stops.
run_logged() {
  local log="$1"; shift
  "$@" >"$log" 2>&1 || { tail -n 40 "$log"; echo "fuzz run failed: $*"; exit 1; }
}

for t in $targets; do
  bin=$(find "$tree/fuzz" -type f -name "$t" -perm -u+x | head -n 1)
  seeds="$(dirname "$(grep -rl "zr_add_fuzz($t" fuzz --include=CMakeLists.txt | head -n 1)")/seeds"
  work="$(mktemp -d)"
  corpus="$work/corpus"
  mkdir -p "$corpus"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  if [ -z "$explore_runs" ]; then
    echo "-- $t (seeds, then $ci_runs inputs from seed $ci_seed)"
    if [ -n "$(ls -A "$corpus")" ]; then
      run_logged "$work/replay.log" "$bin" -rss_limit_mb=2048 "$corpus"/*
    fi
    run_logged "$work/run.log" "$bin" -seed="$ci_seed" -runs="$ci_runs" -rss_limit_mb=2048 "$corpus"
  else
    found="build-fuzz/found/$t"
    mkdir -p "$found"
    echo "-- $t (explore: $explore_runs inputs, at most ${explore_seconds}s; findings in $found)"
    run_logged "$work/run.log" "$bin" -runs="$explore_runs" -max_total_time="$explore_seconds" \
      -rss_limit_mb=2048 -artifact_prefix="$found/" "$corpus"
  fi
  rm -rf "$work"
done
echo "fuzz: all targets clean"
