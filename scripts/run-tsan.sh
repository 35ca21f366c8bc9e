#!/usr/bin/env bash
# ThreadSanitizer run of the tests that exercise threads (label "threads":
# the game's start with its loading thread and image decoder threads, the
# resource manager's loads, the image loader on several threads, the GL
# context pool, the worker thread, audio, shared images, the core thread
# helpers, the content update's download thread, the route watcher's name
# lookups). Builds only those test programs (the target thread_tests), in
# build-tsan.
# Usage: bash scripts/run-tsan.sh          build, then run
#        bash scripts/run-tsan.sh --build  only build (run-tests.sh builds
#                                          this beside other tests)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zororare-ccache}"
# The suppressions name only the GL driver's own synchronisation.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/support/tsan.supp"

# clang, as for the other sanitizer tree: it compiles instrumented code in
# about half GCC's time, which keeps this step short in CI.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZR_SANITIZE_THREAD=ON -DZR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" >/dev/null
cmake --build build-tsan -j "$jobs" --target thread_tests
[ "${1:-}" = "--build" ] && exit 0
ctest --test-dir build-tsan -L threads -j "$jobs" --output-on-failure --no-tests=error
