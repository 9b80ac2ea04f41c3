#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of its
# own (SANITIZE_DIR, default build-sanitize) and runs the whole test suite there, scenarios and soak
# runs included. Any sanitizer report stops the program under test, so its test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${SANITIZE_DIR:-build-sanitize}
jobs=${JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 builds in about half the time of -O2 and keeps the reports' stacks exact.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DSITEWORK_SANITIZE=ON -DSITEWORK_WERROR="${SITEWORK_WERROR:-OFF}" -DSITEWORK_BUILD_BENCH=OFF \
  -DSITEWORK_BUILD_FUZZ=OFF "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 900
