#!/usr/bin/env bash
# Builds the reader's fuzz target with clang and runs it for a bounded time (default 60 s).
#   fuzz/run.sh [seconds] [build-dir]
# Exits non-zero on a crash or a sanitizer report; exits 0 with a note when clang is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build/fuzz}
if ! command -v clang++ > /dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
# clang without its libFuzzer runtime (Debian: libclang-rt-dev) cannot build the target.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2> /dev/null; then
  echo "fuzz: clang++ cannot link libFuzzer (libclang-rt-dev missing), skipped"
  exit 0
fi
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build "$build" --target unserializer_fuzzer
# Work on a copy so the committed seeds stay as they are.
work="$build/corpus"
mkdir -p "$work"
cp -n fuzz/corpus/* "$work"/ 2> /dev/null || true
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/unserializer_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$build/" "$work"
echo "fuzz: unserializer_fuzzer ran ${seconds}s without a fault"
