#!/bin/sh
# Timed runs of the command-line tools as a user runs them:
#   umbrax-path for 11 August 1999 (60 s interval, outlines every 10 minutes)
#   in each format, and umbrax-list over the whole range as CSV and as JSON,
#   with the ratio of the two: each time the best of several runs. Then the
#   lunar eclipses of the whole range as CSV without and with the penumbral
#   ones, each the median of three runs, with their ratio. Last the next
#   five eclipses seen at a place (--next 5 --visibility local).
# Usage: bench/tool_runs.sh [BUILD_DIR]   (default build)
set -e
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build}" && pwd)
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
cd "$SCRATCH"

# Best of N runs of a command, in seconds, its output to /dev/null.
best_of() {
  n=$1
  shift
  i=0
  while [ "$i" -lt "$n" ]; do
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$start $end"
    i=$((i + 1))
  done | awk 'BEGIN { best = -1 } { t = $2 - $1; if (best < 0 || t < best) best = t }
              END { printf "%.3f", best }'
}

# Median of 3 runs of a command, in seconds, its output to /dev/null.
median_of_3() {
  i=0
  while [ "$i" -lt 3 ]; do
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.3f\n", $2 - $1 }'
    i=$((i + 1))
  done | sort -n | sed -n 2p
}

for format in csv geojson kml; do
  t=$(best_of 10 "$BUILD/app/umbrax-path" 1999-08-11 --interval 60 --outline-every 10 \
    --format "$format")
  echo "umbrax-path 1999-08-11 --interval 60 --outline-every 10 --format $format: $t s"
done
csv=$(best_of 3 "$BUILD/app/umbrax-list" -4713 10000 --format csv)
json=$(best_of 3 "$BUILD/app/umbrax-list" -4713 10000 --format json)
echo "umbrax-list -4713 10000 --format csv:  $csv s"
echo "umbrax-list -4713 10000 --format json: $json s"
awk -v a="$json" -v b="$csv" 'BEGIN { printf "json / csv: %.3f\n", a / b }'
umbral=$(median_of_3 "$BUILD/app/umbrax-list" -4713 10000 --kind lunar --format csv)
penumbral=$(median_of_3 "$BUILD/app/umbrax-list" -4713 10000 --kind lunar --penumbral --format csv)
echo "umbrax-list -4713 10000 --kind lunar --format csv:             $umbral s"
echo "umbrax-list -4713 10000 --kind lunar --penumbral --format csv: $penumbral s"
awk -v a="$penumbral" -v b="$umbral" 'BEGIN { printf "penumbral / umbral: %.3f\n", a / b }'
# The next five eclipses seen in Vienna, on Vienna's clock, as JSON: the
# whole tool from start to end, best of 10 (the engine's part alone is
# bench_observer_list_bench's BM_NextFiveSeenAtAPlace).
next=$(best_of 10 "$BUILD/app/umbrax-list" --next 5 --visibility local \
  --place "Wien;16.37;48.21;Europe/Vienna" --format json)
echo "umbrax-list --next 5 --visibility local --format json: $next s"
