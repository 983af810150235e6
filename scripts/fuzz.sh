#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ (or $1)
# and runs each for FUZZ_SECONDS seconds (default 60) from its seed corpus.
# Prints how many runs each target made; exits 1 when one found a fault
# (the crashing input is left in build-fuzz/findings/).
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}

# clang and its libFuzzer runtime are among the project's packages.
sh scripts/deps.sh

LAUNCHER=""
command -v ccache >/dev/null 2>&1 && LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
# shellcheck disable=SC2086
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DUMBRAX_FUZZ=ON -DUMBRAX_BENCH=OFF $LAUNCHER >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target fuzz_keyscript fuzz_delta_t fuzz_settings fuzz_places

mkdir -p "$BUILD/findings"
# The fuzzers run from the source tree; their corpora and logs go to the
# build tree by absolute paths.
ROOT=$(pwd)
BUILD=$(cd "$BUILD" && pwd)
status=0
for pair in keyscript:platform/tests/fuzz_corpus/keyscript \
  delta_t:astro/tests/fuzz_corpus/delta_t \
  settings:settings/tests/fuzz_corpus/settings \
  places:settings/tests/fuzz_corpus/places; do
  name=${pair%%:*}
  seeds=$ROOT/${pair#*:}
  # The seeds stay as they are; what the fuzzer adds goes to the build tree.
  corpus="$BUILD/corpus/$name"
  mkdir -p "$corpus"
  log="$BUILD/fuzz_$name.log"
  if "$BUILD/fuzz/fuzz_$name" -max_total_time="$SECONDS_EACH" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$BUILD/findings/$name-" "$corpus" "$seeds" >"$log" 2>&1; then
    result="no finding"
  else
    result="FINDING (see $log)"
    status=1
  fi
  runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1 | cut -d' ' -f2)
  echo "fuzz_$name: ${runs:-?} runs in ${SECONDS_EACH} s, $result"
done
exit $status
