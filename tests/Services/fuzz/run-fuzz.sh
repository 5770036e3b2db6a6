#!/usr/bin/env bash
# Builds the LUT readers' fuzz target with clang and runs it for a while.
#   run-fuzz.sh <build folder> [seconds, default 20]
# Seeds: the LUT fixtures. New inputs go to <build folder>/corpus; a crash
# leaves its input in <build folder>/artifacts and fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
seconds=${2:-20}
fixtures="$here/../../fixtures/luts"

CXX=${VELISTO_FUZZ_CXX:-clang++} cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
mkdir -p "$build/corpus" "$build/artifacts"
"$build/LutReadersFuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/" "$build/corpus" "$fixtures" "$fixtures/broken"
