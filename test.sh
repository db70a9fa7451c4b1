#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest: first the normal build
# (warnings are errors), then a bounded libFuzzer run over the save-file reader (clang), then the
# sanitizer build (ASan + UBSan + LSan). ./test.sh --fast skips the last two.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
jobs=$(nproc)

run_suite() { # build-dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DBRINDLE_WERROR=ON "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" != "--fast" ]; then
  fuzz/run.sh "${FUZZ_SECONDS:-60}" build/fuzz
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBRINDLE_SANITIZE=ON -DBRINDLE_BENCH=OFF
fi
