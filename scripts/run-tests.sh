#!/usr/bin/env bash
# Installs what the project needs, builds the game, its bundle, the local
# servers and the benchmarks optimised and runs the tests labelled long-runs
# in that tree, then builds every other test and the fuzz targets with
# AddressSanitizer + UndefinedBehaviorSanitizer and runs them all, then the
# tests labelled threads with ThreadSanitizer, then the bounded fuzz runs.
# Each phase's time is said as it ends, and the slowest tests at the end.
# Usage: bash scripts/run-tests.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

jobs="$(nproc)"
run_start=$SECONDS
phase_start=$SECONDS
# phase NAME: says the phase that begins, and how long the one before took.
phase_name=""
phase() {
  end_phase
  phase_name="$1"
  phase_start=$SECONDS
  echo "== $phase_name"
}
end_phase() {
  [ -n "$phase_name" ] || return 0
  echo "== took $((SECONDS - phase_start)) s ($((SECONDS - run_start)) s in all): $phase_name"
  phase_name=""
}
# The slowest tests of every tree's run, from what ctest printed (the logs
# below): what the next change costs shows here first.
test_logs=(build/optimised-tests.log build-asan/sanitizer-tests.log build/tsan-tests.log)
slowest_tests() {
  echo "== the slowest tests (seconds, log, test)"
  for log in "${test_logs[@]}"; do
    [ -f "$log" ] || continue
    sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$log" | sed "s|^\([^ ]*\) |\1 $log |"
  done | sort -rn | sed -n '1,20p' 
}
export SDL_AUDIODRIVER=dummy
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zororare-ccache}"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Freed memory stays poisoned, and so a use after it caught, until 64 MB
# more have been freed (AddressSanitizer's default holds 256 MB): the drawing
# tests free whole frames and textures at every frame, and with the smaller
# hold they reuse memory already mapped instead of faulting fresh pages in,
# which cut their time by a tenth to a third here.
export ASAN_OPTIONS="quarantine_size_mb=64"

# The next tree builds beside each test run, at the lowest priority: the
# tests spend part of their time waiting (for sockets, child processes, the
# window, the audio callback), and the compiler takes only the processor
# time they leave, so on a small machine the builds cost little wall time
# and the tests keep theirs. A background build's output goes to a log that
# is shown if it fails.
background_pid=""
background_log=""
start_background() { # LOG FUNCTION: runs the function niced in the background
  background_log="$1"
  ( renice -n 19 -p "$BASHPID" >/dev/null; "$2" ) >"$background_log" 2>&1 &
  background_pid=$!
}
finish_background() { # waits for the background build; its failure fails
  [ -n "$background_pid" ] || return 0
  if ! wait "$background_pid"; then
    tail -n 60 "$background_log"
    echo "background build failed: see $background_log"
    exit 1
  fi
  background_pid=""
}
kill_tree() { # PID: the process and everything it started
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
trap '[ -z "$background_pid" ] || kill_tree "$background_pid"' EXIT

build_sanitizer_tree() { cmake --build build-asan -j "$jobs"; }
build_tsan_tree() { bash scripts/run-tsan.sh --build; }

# Every test in the sanitizer tree. LeakSanitizer's own tracer can crash at
# a program's exit, after the test itself has passed ("Tracer caught signal
# 11", "LeakSanitizer has encountered a fatal error"). The one cause seen
# here, a misread thread-local block, is mended by the tree's own defaults
# (tests/support/SanitizerDefaults.cpp); against any other, when every
# failure of the run is such a crash, the failed tests run again; any other
# failure stands.
# Whether every test the last ctest run (its output in LOG) failed printed
# the tracer's crash.
only_tracer_crashes() { # LOG
  local failed crashes
  failed=$(grep -c . build-asan/Testing/Temporary/LastTestsFailed.log || true)
  crashes=$(grep -c "LeakSanitizer has encountered a fatal error" "$1" || true)
  [ "$failed" -gt 0 ] && [ "$failed" -eq "$crashes" ]
}
run_sanitizer_tests() {
  local log=build-asan/sanitizer-tests.log attempt
  if ctest --test-dir build-asan -j "$jobs" --output-on-failure --no-tests=error 2>&1 | tee "$log"; then
    return 0
  fi
  only_tracer_crashes "$log" || return 1
  # The crash comes with a busy processor: the build beside the tests ends
  # first, then the failed tests run again, at most three times.
  finish_background
  for attempt in 1 2 3; do
    echo "== the failed tests failed only by LeakSanitizer's tracer crashing at exit: again ($attempt of 3)"
    if ctest --test-dir build-asan --rerun-failed --output-on-failure 2>&1 | tee "$log"; then
      return 0
    fi
    only_tracer_crashes "$log" || return 1
  done
  return 1
}

# The optimised tree is what players run: built without debug information,
# every program, and the long runs of the real program (whole games, many
# starts of one home, every screen: label long-runs) run there and only
# there, as players get the program (tests/CMakeLists.txt). Every other
# test runs under the sanitizers, the threads' also under ThreadSanitizer.
phase "optimised build: game, bundle, local servers, benchmarks, the tests labelled long-runs"
bash scripts/configure-optimised.sh
cmake --build build -j "$jobs" --target programs long_run_tests

# The test tree: clang, as the optimised tree (it compiles the sanitizer
# instrumented code in half GCC's time), the code under test lightly
# optimised with line tables for readable reports, and assertions live (no
# NDEBUG: contract breaches abort). The fuzz targets are built there too,
# over its libraries, for the bounded fuzz runs (scripts/run-fuzz.sh).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZR_SANITIZE=ON -DZR_FUZZ_TARGETS=ON -DZR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" >/dev/null
start_background build/sanitizer-build.log build_sanitizer_tree
phase "optimised tree: the tests labelled long-runs (the sanitizer tree builds beside them)"
ctest --test-dir build -L long-runs -j "$jobs" --output-on-failure --no-tests=error 2>&1 | tee build/optimised-tests.log

phase "sanitizer build (ASan + UBSan), the rest of it"
finish_background
# Data races in the loading, worker, download and audio threads: the tests
# labelled threads are built once more with ThreadSanitizer (only their
# programs), beside the sanitizer tests.
start_background build/tsan-build.log build_tsan_tree
phase "sanitizer tree (ASan + UBSan): every test but the long runs (the ThreadSanitizer tree builds beside them)"
run_sanitizer_tests
phase "ThreadSanitizer build, the rest of it"
finish_background

phase "ThreadSanitizer tree: the tests labelled threads"
bash scripts/run-tsan.sh 2>&1 | tee build/tsan-tests.log

if command -v clang++ >/dev/null; then
  phase "bounded fuzz runs (the targets of the sanitizer tree)"
  ZR_FUZZ_TREE=build-asan bash scripts/run-fuzz.sh
fi
end_phase
slowest_tests
