#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs
# every test through CTest: first the normal build (warnings are errors), then every fuzz target for
# a bounded time (clang; FUZZ_SECONDS each, default 60), then the sanitizer build (ASan + UBSan +
# LSan). ./test.sh --fast skips the last two.
# Each stage's wall time is printed when it ends, and all of them at the end.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
jobs=$(nproc)

timings=()
summary() {
  [ ${#timings[@]} -gt 0 ] || return 0
  echo "== stage times"
  printf '   %s\n' "${timings[@]}"
}
trap summary EXIT
stage() { # name, command...
  local name=$1 start=$SECONDS
  shift
  "$@"
  timings+=("$(printf '%-16s %5d s' "$name" $((SECONDS - start)))")
  echo "== $name: $((SECONDS - start)) s"
}

configure_and_build() { # build-dir, extra cmake args...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DBRINDLE_WERROR=ON "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
}
run_tests() { ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 600; }

# Every tracked C++ source as the pinned clang-format writes it.
stage "format" tools/check-format.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
stage "build" configure_and_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
stage "tests" run_tests build/release
if [ "${1:-}" != "--fast" ]; then
  stage "fuzz" fuzz/run.sh "${FUZZ_SECONDS:-60}" build/fuzz
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # Without precompiled headers, so that a missing #include <...> fails here (it costs about 15 s).
  stage "sanitizer build" configure_and_build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBRINDLE_SANITIZE=ON \
    -DBRINDLE_BENCH=OFF -DBRINDLE_PCH=OFF
  stage "sanitizer tests" run_tests build/sanitize
fi
