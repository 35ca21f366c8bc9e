#!/usr/bin/env bash
# ThreadSanitizer run of the tests that exercise threads (label "threads":
# the game's start with its loading thread and image decoder threads, the
# resource manager's loads, the image loader on several threads, the GL
# context pool, the worker thread, audio, shared images, the core thread
# helpers). Builds only those test programs, in build-tsan.
# Usage: bash scripts/run-tsan.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zororare-ccache}"
# The suppressions name only the GL driver's own synchronisation.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/support/tsan.supp"

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR_SANITIZE_THREAD=ON -DZR_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" >/dev/null
cmake --build build-tsan -j "$jobs" --target CoreTests ImageLibTests NuzoImagesTests NuzoAudioTests NuzoAppTests \
  NuzoResourceTests EglThreadTests GameLoadingTests
ctest --test-dir build-tsan -L threads -j "$jobs" --output-on-failure --no-tests=error
