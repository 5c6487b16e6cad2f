#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then a short run of the fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
jobs=$(nproc)
build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZM_SANITIZE=ON
cmake --build "$build" -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 300)

fuzz="$root/build/fuzz"
cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DZM_FUZZ=ON -DZM_BUILD_GUI=OFF -DZM_BUILD_TESTS=OFF >/dev/null
cmake --build "$fuzz" -j"$jobs" --target fuzz_deframe_dispatch
"$fuzz/fuzz/fuzz_deframe_dispatch" -max_total_time=5 -max_len=4096 2>&1 | tail -n 3
