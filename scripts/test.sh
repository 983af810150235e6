#!/bin/sh
# Installs what is missing, builds, and runs every test: once in a normal
# build, once with the address and undefined-behaviour sanitizers; then
# builds the fuzz targets and runs each briefly.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh build
(cd build && ctest --output-on-failure -j"$(nproc)")
# The engine as an installed package, and the example program built on it.
./scripts/example-check.sh build
# The eclipse map page: its engine built with emscripten, the page opened
# from a file in headless Chromium and compared with umbrax-list.
./scripts/web.sh build-web
node web/tests/page.test.mjs build-web/page/index.html
# The printer path through a private print scheduler and a file queue.
./scripts/printer-check.sh build
# The Debian package: built, installed on this machine, started, removed
# again (as root only).
(cd build && cpack -G DEB >/dev/null)
./scripts/package-check.sh build
./scripts/build.sh build-asan -DUMBRAX_SANITIZE=ON -DUMBRAX_BENCH=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)")
# The fuzz targets: built with clang and libFuzzer (so a compiler fault or a
# broken target shows here) and each run a few seconds from its seeds.
FUZZ_SECONDS=${FUZZ_SECONDS:-5} ./scripts/fuzz.sh build-fuzz
echo "all tests passed"
