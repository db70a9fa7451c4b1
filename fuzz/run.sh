#!/usr/bin/env bash
# Builds every fuzz target (the project's own libraries, instrumented, with clang) and runs each one for
# a bounded time, from its seeds.
#   fuzz/run.sh [seconds per target, default 60] [build-dir, default build/fuzz]
# Exits non-zero on a crash, a sanitizer report, a timeout or running out of memory; exits 0 with a
# note when clang or its libFuzzer runtime is missing. The targets are those fuzz/CMakeLists.txt lists.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build/fuzz}
if ! command -v clang++ > /dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
# clang without its libFuzzer runtime (Debian: libclang-rt-dev) cannot build the targets.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2> /dev/null; then
  echo "fuzz: clang++ cannot link libFuzzer (libclang-rt-dev missing), skipped"
  exit 0
fi
# A build folder made from another source folder (the fuzz project of earlier versions) starts afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$(pwd)" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DBRINDLE_FUZZ=ON -DBRINDLE_TESTS=OFF -DBRINDLE_BENCH=OFF > /dev/null
cmake --build "$build" --target brindle_fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
while read -r name seeds; do
  [ -n "$name" ] || continue
  # Work on a copy so the committed seeds stay as they are.
  work="$build/corpus/$name"
  mkdir -p "$work"
  cp -n "$seeds"/* "$work"/ 2> /dev/null || true
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/$name-" "$work"
  echo "fuzz: $name ran ${seconds}s without a fault"
done < "$build/fuzz/targets.txt"
