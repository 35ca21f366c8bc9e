#!/usr/bin/env bash
# Installs what the project needs, builds the game, its bundle, the local
# servers and the benchmarks optimised and runs the tests labelled net,
# threads and window in that tree, then builds every test with
# AddressSanitizer + UndefinedBehaviorSanitizer and runs them all, then the
# tests labelled threads with ThreadSanitizer, then the bounded fuzz runs.
# Usage: bash scripts/run-tests.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zororare-ccache}"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The optimised tree is what players run: built without debug information,
# every program, and the tests that depend most on the compiler's code (the
# network, the threads, the window) run there too: the optimiser lays out
# memory and times threads otherwise than the sanitizer tree does.
echo "== optimised build: game, bundle, local servers, benchmarks, the tests labelled net, threads and window"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build -j "$jobs" --target programs net_tests thread_tests window_tests
ctest --test-dir build -L 'net|threads|window' -j "$jobs" --output-on-failure --no-tests=error

# The test tree: clang (it compiles the sanitizer instrumented code in half
# GCC's time), the code under test lightly optimised with line tables for
# readable reports, and assertions live (no NDEBUG: contract breaches abort).
echo "== sanitizer build (ASan + UBSan): every test"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZR_SANITIZE=ON -DZR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan -j "$jobs" --output-on-failure --no-tests=error

# Data races in the loading, worker, download and audio threads: the tests
# labelled threads, built once more with ThreadSanitizer (only their programs).
echo "== ThreadSanitizer build: the tests labelled threads"
bash scripts/run-tsan.sh

if [ -x scripts/run-fuzz.sh ] && command -v clang++ >/dev/null; then
  echo "== bounded fuzz runs"
  bash scripts/run-fuzz.sh
fi
