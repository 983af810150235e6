#!/bin/sh
# Builds the Debian package of the programs into build/ (or $1):
#   scripts/package.sh [BUILD_DIR]
# gives BUILD_DIR/umbrax_VERSION_ARCH.deb, to install with
#   apt-get install ./BUILD_DIR/umbrax_*.deb
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
./scripts/deps.sh
./scripts/build.sh "$BUILD"
(cd "$BUILD" && cpack -G DEB >/dev/null)
ls "$BUILD"/umbrax_*.deb
