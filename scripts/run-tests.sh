#!/usr/bin/env bash
# Installs what the project needs, builds it twice (a normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build) and runs every test in
# both. Usage: bash scripts/run-tests.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zororare-ccache}"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_build() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --no-tests=error
}

# Optimised without debug information (benchmarks are built here too), and a
# lightly optimised sanitizer build with line tables for readable reports and
# live assertions (no NDEBUG: contract breaches abort there).
echo "== normal build"
run_build build -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
echo "== sanitizer build (ASan + UBSan)"
run_build build-asan -DZR_SANITIZE=ON -DZR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1"

if [ -x scripts/run-fuzz.sh ] && command -v clang++ >/dev/null; then
  echo "== bounded fuzz runs"
  bash scripts/run-fuzz.sh
fi
