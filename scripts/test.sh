#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
#   1. release build: unit tests, kelvo-cli scenarios and GUI scenarios under Xvfb;
#   2. debug build with AddressSanitizer and UBSan: the unit tests again, but
#      the whole-solve comparisons (label "slow");
#   3. debug build with ThreadSanitizer: the engine-thread and search-pool
#      tests (label "thread").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON -DKELVO_GUI=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" -L unit -LE slow)

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=thread -DKELVO_GUI=OFF
cmake --build build-tsan -j"$jobs" --target test_engine_thread test_search_pool
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure -j"$jobs" -L thread)
