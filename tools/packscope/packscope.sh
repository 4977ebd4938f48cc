#!/usr/bin/env bash
# Prints the descriptors of every built pack and writes a spectrogram sheet.
#   tools/packscope/packscope.sh [build folder] [sheet.png]
# When the Debian package bucklespring-data is installed, its recordings of a real
# buckling-spring keyboard are measured beside ours (never copied or shipped).
set -euo pipefail
build=${1:-build/test}
sheet=${2:-$build/packsheet.png}
cmake --build "$build" --target tacta-packscope tacta_packs >/dev/null
reference=()
if [ -d /usr/share/buckle/wav ]; then
  reference=(/usr/share/buckle/wav)
fi
"$build/bin/tacta-packscope" "$build/share/tacta" "$sheet" "${reference[@]}"
