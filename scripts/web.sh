#!/bin/sh
# Installs what is missing, builds the page's engine with emscripten into
# build-web/ (or $1) and puts the page together in its folder page/; the
# last line printed is the path of the page's index.html (open it in a
# browser, as a file or from any static server).
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build-web}
./scripts/deps.sh
# Debian's nodejs comes without npm (a node from elsewhere may carry its own).
if ! command -v npm >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends npm
fi
if [ ! -d web/node_modules ] || ! (cd web && npm ls --omit=dev >/dev/null 2>&1); then
  (cd web && npm ci --no-audit --no-fund >/dev/null)
fi
# Debian's emscripten finds its JavaScript tools among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$BUILD" -DUMBRAX_WEB=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j"$(nproc)" >/dev/null
node web/build-page.mjs "$BUILD/umbrax-engine.js" "$BUILD/page"
echo "$(cd "$BUILD/page" && pwd)/index.html"
