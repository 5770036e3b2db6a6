#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one of them for a while.
#   run-fuzz.sh <build folder> [seconds, default 20] [target, default LutReadersFuzz]
# Seeds: the LUT fixtures for the LUT readers, seeds/<kind> for the others.
# New inputs go to <build folder>/corpus-<target>; a crash leaves its input
# in <build folder>/artifacts and fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
seconds=${2:-20}
target=${3:-LutReadersFuzz}
fixtures="$here/../../fixtures/luts"
case "$target" in
  LutReadersFuzz) seeds=("$fixtures" "$fixtures/broken") ;;
  RecordsJsonFuzz) seeds=("$here/seeds/records") ;;
  ImageMetadataFuzz) seeds=("$here/seeds/metadata") ;;
  ProjectFilesFuzz) seeds=("$here/seeds/projects") ;;
  PhotoLibraryIndexFuzz) seeds=("$here/seeds/library") ;;
  HeifHeaderFuzz) seeds=("$here/seeds/heif") ;;
  PngPixelsFuzz) seeds=("$here/seeds/png") ;;
  *) echo "unknown fuzz target $target" >&2; exit 2 ;;
esac

CXX=${VELISTO_FUZZ_CXX:-clang++} cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
corpus="$build/corpus-$target"
[ "$target" = LutReadersFuzz ] && corpus="$build/corpus"
mkdir -p "$corpus" "$build/artifacts"
# The metadata, HEIC and PNG targets write each input to a file: keep those
# in memory, in a folder of this run's own that goes when it ends.
scratch=$(mktemp -d "${TMPDIR:-/dev/shm}/velisto-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# Leaks inside the libraries themselves are listed in lsan.supp.
LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
TMPDIR=$scratch "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$corpus" "${seeds[@]}"
