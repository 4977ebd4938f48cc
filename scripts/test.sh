#!/usr/bin/env bash
# Installs what is missing, builds Tacta with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# The thread stress tests under ThreadSanitizer: a small build of just what they need.
tsan=${TACTA_TSAN_BUILD_DIR:-build/tsan}
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACTA_TSAN=ON -DTACTA_BENCH=OFF
cmake --build "$tsan" --parallel "$(nproc)" --target tests_stress
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1} \
  ctest --test-dir "$tsan" --output-on-failure --timeout 300 -L stress

# Everything, with AddressSanitizer and UndefinedBehaviorSanitizer.
build=${TACTA_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACTA_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
