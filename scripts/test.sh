#!/usr/bin/env bash
# Installs what the build needs, builds everything with AddressSanitizer and
# UBSan, runs the whole test suite, then runs each file reader's fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

# Line tables are all the sanitizers' reports need; full debug information
# only makes the build slower.
CI_FLAGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
if command -v ccache >/dev/null 2>&1; then CI_FLAGS+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B build-ci -G Ninja "${CI_FLAGS[@]}" -DCB_SANITIZE=ON
cmake --build build-ci
# Every test is a process of its own; the window tests spend part of their
# time waiting on timers, so one more job than cores keeps both cores busy.
ctest --test-dir build-ci --output-on-failure -j3 --timeout 900 | tee build-ci/ctest.log

# Fuzz every reader for a short while (clang, libFuzzer).
FUZZ_SECONDS=${FUZZ_SECONDS:-20}
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja "${CI_FLAGS[@]}" \
  -DCB_FUZZ=ON -DCB_SANITIZE=ON -DCB_BUILD_UI=OFF -DCB_BUILD_TESTS=OFF -DCB_BUILD_BENCH=OFF
cmake --build build-fuzz
# One fuzzer per core at a time; each prints its last lines when it ends.
fuzz_one() {
  local f=$1 name corpus seeds out status
  name=$(basename "$f")
  corpus=$(mktemp -d)
  seeds=fuzz/corpus/${name#fuzz_}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/ 2>/dev/null || true
  out=$("$f" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 "$corpus" 2>&1) && status=0 || status=$?
  printf '== %s for %ss (exit %s)\n%s\n' "$name" "$FUZZ_SECONDS" "$status" "$(echo "$out" | tail -n 3)"
  rm -rf "$corpus"
  return "$status"
}
shopt -s nullglob
fuzzers=()
for f in build-fuzz/fuzz/fuzz_*; do [ -x "$f" ] && fuzzers+=("$f"); done
fuzz_failed=0
for ((i = 0; i < ${#fuzzers[@]}; i += 2)); do
  pids=()
  for f in "${fuzzers[@]:i:2}"; do fuzz_one "$f" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || fuzz_failed=1; done
done
echo "fuzzing finished"
if [ "$fuzz_failed" != 0 ]; then echo "a fuzzer found a fault"; exit 1; fi

# One closing line that sums up the test suite.
summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' build-ci/ctest.log | tail -n 1)
failed=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
total=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
echo "tests: $((total - failed)) passed, $failed failed"
