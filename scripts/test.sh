#!/usr/bin/env bash
# Installs what is missing, builds Tacta with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

. scripts/sanitizer-env.sh
jobs=${TACTA_BUILD_JOBS:-$(nproc)}

# The thread stress tests, the engine's and its adapters' tests under ThreadSanitizer: a
# build of just what they need. The helper servers (PulseAudio, Xvfb) are
# started from a process with threads, hence die_after_fork=0. The suites that
# hand work over through Qt's own event queue and semaphores are left out:
# this Qt is not built for ThreadSanitizer, so it cannot see them synchronise;
# so is the one that runs out of descriptors, whose PulseAudio main-loop thread
# locks a mutex libpulse made (libpulse is not built for it either). The X11
# adapter's tests (label adapters as well) are not built there: that adapter and
# its tests run on the main thread alone.
tsan=${TACTA_TSAN_BUILD_DIR:-build/tsan}
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACTA_TSAN=ON -DTACTA_BENCH=OFF
cmake --build "$tsan" --parallel "$jobs" --target tests_stress tests_engine tests_adapters_pulse tests_adapters_input
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$sanitizers/tsan.supp} \
  ctest --test-dir "$tsan" --output-on-failure --parallel "$jobs" --timeout 300 -L 'stress|engine|adapters' \
  -E '^(AudioThreadTest|KeyMonitorOnAudioThread|PulseWithoutDescriptorsTest)\.'

# Everything, with AddressSanitizer and UndefinedBehaviorSanitizer.
build=${TACTA_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACTA_SANITIZE=ON
cmake --build "$build" --parallel "$jobs"
# Every view passes qmllint: any warning fails the run (-k 0 lists them all).
cmake --build "$build" --parallel "$jobs" --target all_qmllint -- -k 0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300 "$@"
