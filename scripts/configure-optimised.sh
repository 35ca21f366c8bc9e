#!/usr/bin/env bash
# Configures `build`, the optimised tree players run: GCC, -O2, assertions
# off. The game's run script and the test script both configure it through
# here, with the same settings, so neither rebuilds what the other built.
# Usage: bash scripts/configure-optimised.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
