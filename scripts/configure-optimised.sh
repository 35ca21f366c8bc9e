#!/usr/bin/env bash
# Configures `build`, the optimised tree players run: clang, -O2, assertions
# off. The game's run script and the test script both configure it through
# here, with the same settings, so neither rebuilds what the other built.
# clang, as in the sanitizer trees: it builds this tree (half of it test
# programs at -O0) in three quarters of GCC's processor time.
# Usage: bash scripts/configure-optimised.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="$root/build/CMakeCache.txt"
# A tree configured with another compiler is configured afresh (CMake cannot
# change a tree's compiler in place); what it built is rebuilt.
if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$cache"; then
  rm -rf "$cache" "$root/build/CMakeFiles"
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
