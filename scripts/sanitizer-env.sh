# Sourced (`. scripts/sanitizer-env.sh`) before running anything of a sanitizer
# build by hand; scripts/test.sh sources it too. Leaks are errors; the
# libraries' own (caches kept for the process's life) are listed.
sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/sanitizers" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$sanitizers/lsan.supp print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
