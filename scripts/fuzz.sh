#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang in build/fuzz and runs each
# for SECONDS, at most TACTA_FUZZ_JOBS (default 3) at once, under nice.
# The growing corpora stay in build/fuzz/corpus/<target>; inputs that crash,
# leak, time out or run out of memory are kept in build/fuzz/findings/<target>.
# Prints executions and coverage per target; exits 1 when anything was found.
# Names after SECONDS run only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
jobs=${TACTA_FUZZ_JOBS:-3}
build=${TACTA_FUZZ_BUILD_DIR:-build/fuzz}

# clang and its fuzzer runtime come from Debian; the default build does not need them.
if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends clang libclang-rt-dev
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTACTA_FUZZ=ON -DTACTA_TESTS=OFF -DTACTA_BENCH=OFF >/dev/null
mapfile -t targets < "$build/fuzz/targets.txt"
[ $# -gt 0 ] && targets=("$@")
nice -n 10 cmake --build "$build" --parallel "${TACTA_BUILD_JOBS:-3}" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_target() {
  local target=$1
  local corpus=$build/corpus/$target findings=$build/findings/$target
  mkdir -p "$corpus" "$findings"
  # An input may take a minute (on a machine shared with other builds) and
  # 2 GB at most; more is a finding.
  nice -n 10 "$build/fuzz/$target" -max_total_time="$seconds" -timeout=60 -report_slow_units=60 -rss_limit_mb=2048 \
    -max_len=262144 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$build/fuzz/seeds/$target" >"$build/logs/$target.log" 2>&1 || true
}

mkdir -p "$build/logs"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "fuzzing $target for ${seconds}s"
  run_target "$target" &
  running=$((running + 1))
done
wait

found=0
printf '\n%-22s %14s %8s %8s %8s  %s\n' target executions cov ft corpus findings
for target in "${targets[@]}"; do
  log=$build/logs/$target.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
  cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  n=$(find "$build/findings/$target" -type f ! -name 'slow-unit-*' | wc -l)
  [ "$n" -gt 0 ] && found=1
  printf '%-22s %14s %8s %8s %8s  %s\n' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$n"
done
echo "logs: $build/logs; findings: $build/findings"
exit "$found"
