#!/usr/bin/env bash
# Installs what is missing, builds Tacta with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

. scripts/sanitizer-env.sh
# Clones in other folders share the compiler cache: paths are taken relative to
# the clone, and the debug information's build folder is left out of the key.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
jobs=${TACTA_BUILD_JOBS:-$(nproc)}

# Builds and fails on any compiler warning. The compiler cache replays a cached
# object's warnings, so a build of a fresh clone shows them all; the flags stay
# those of every other build, whose objects the cache then serves.
build_without_warnings() {
  local log
  log=$(mktemp)
  cmake --build "$@" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then rm -f "$log"; return "$status"; fi
  if grep -E 'warning: ' "$log" >/dev/null; then
    echo "The build printed compiler warnings:" >&2
    grep -E 'warning: ' "$log" | sort -u >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

# The program as users get it: a Release build, which warns where the others do not.
release=${TACTA_BUILD_DIR:-build/release}
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTACTA_TESTS=OFF -DTACTA_BENCH=OFF
build_without_warnings "$release" --parallel "$jobs"

# The thread stress tests, the engine's and its adapters' tests under ThreadSanitizer: a
# build of just what they need. The helper servers (PulseAudio, Xvfb) are
# started from a process with threads, hence die_after_fork=0. The suites that
# hand work over through Qt's own event queue and semaphores are left out:
# this Qt is not built for ThreadSanitizer, so it cannot see them synchronise;
# so is the one that runs out of descriptors, whose PulseAudio main-loop thread
# locks a mutex libpulse made (libpulse is not built for it either). The X11
# adapter's tests (label adapters as well) are not built there: that adapter and
# its tests run on the main thread alone. The late-cycle suite sets up and tears
# down twenty libpulse contexts in quick succession, and the hand-overs inside
# libpulse between them are more than ThreadSanitizer can follow there.
tsan=${TACTA_TSAN_BUILD_DIR:-build/tsan}
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACTA_TSAN=ON -DTACTA_BENCH=OFF
build_without_warnings "$tsan" --parallel "$jobs" --target tests_stress tests_engine tests_adapters_pulse tests_adapters_input
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$sanitizers/tsan.supp} \
  ctest --test-dir "$tsan" --output-on-failure --parallel "$jobs" --timeout 300 -L 'stress|engine|adapters' \
  -E '^(AudioThreadTest|KeyMonitorOnAudioThread|PulseWithoutDescriptorsTest|PulseLateCycleTest)\.'

# Everything, with AddressSanitizer and UndefinedBehaviorSanitizer.
build=${TACTA_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACTA_SANITIZE=ON
build_without_warnings "$build" --parallel "$jobs"
# Every view passes qmllint: any warning fails the run (-k 0 lists them all).
cmake --build "$build" --parallel "$jobs" --target all_qmllint -- -k 0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300 "$@"
