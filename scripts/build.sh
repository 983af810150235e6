#!/bin/sh
# Configures and builds into build/ (or $1), in release mode with debug info.
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
shift 2>/dev/null || true
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUMBRAX_BENCH=ON "$@" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
