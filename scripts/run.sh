#!/usr/bin/env bash
# Installs what is missing, builds Tacta and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${TACTA_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTACTA_TESTS=OFF -DTACTA_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"
export TACTA_RESOURCE_DIR=${TACTA_RESOURCE_DIR:-$PWD/$build/share/tacta}
exec "$build/bin/tacta" "$@"
