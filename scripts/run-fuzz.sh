#!/usr/bin/env bash
# Builds every libFuzzer target under fuzz/ with clang and gives each a short,
# bounded run (a few thousand inputs). A crash, leak or sanitizer report fails.
# Usage: bash scripts/run-fuzz.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
runs="${1:-2000}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zororare-ccache}"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1 -DNDEBUG" \
  -DZR_BUILD_FUZZ=ON -DZR_BUILD_TESTS=OFF -DZR_BUILD_BENCH=OFF >/dev/null
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p')
if [ -z "$targets" ]; then
  echo "no fuzz targets"
  exit 0
fi
cmake --build build-fuzz -j "$(nproc)" --target $targets
for t in $targets; do
  bin=$(find build-fuzz/fuzz -type f -name "$t" -perm -u+x | head -n 1)
  corpus="$(mktemp -d)"
  seeds="$(dirname "$(grep -rl "zr_add_fuzz($t" fuzz --include=CMakeLists.txt | head -n 1)")/seeds"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "-- $t ($runs runs)"
  "$bin" -runs="$runs" -max_total_time=20 -rss_limit_mb=2048 "$corpus" >"$corpus.log" 2>&1 \
    || { tail -n 40 "$corpus.log"; echo "fuzz target $t failed"; exit 1; }
  rm -rf "$corpus" "$corpus.log"
done
echo "fuzz: all targets clean"
