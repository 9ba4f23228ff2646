#!/usr/bin/env bash
# Installs what the build needs, builds everything with AddressSanitizer and
# UBSan, runs the whole test suite, then runs each file reader's fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCB_SANITIZE=ON
cmake --build build-ci
ctest --test-dir build-ci --output-on-failure -j2 --timeout 900 | tee build-ci/ctest.log

# Fuzz every reader for a short while (clang, libFuzzer).
FUZZ_SECONDS=${FUZZ_SECONDS:-20}
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCB_FUZZ=ON -DCB_SANITIZE=ON -DCB_BUILD_UI=OFF -DCB_BUILD_TESTS=OFF -DCB_BUILD_BENCH=OFF
cmake --build build-fuzz
shopt -s nullglob
for f in build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus=$(mktemp -d)
  seeds=fuzz/corpus/${name#fuzz_}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/ 2>/dev/null || true
  echo "== $name for ${FUZZ_SECONDS}s"
  "$f" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done
echo "fuzzing finished"

# One closing line that sums up the test suite.
summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' build-ci/ctest.log | tail -n 1)
failed=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
total=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
echo "tests: $((total - failed)) passed, $failed failed"
