#!/bin/sh
# Installs what is missing, builds, and starts the program as the menu entry
# does: it works in ~/UMBRAX (made on the first start), so its settings,
# places and outputs stay there from one start to the next and never land
# in the source tree. Further arguments go to the program:
#   scripts/run.sh [--no-visible-bell] [--lang de|en]
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh build
exec ./build/app/umbrax --user-dir "$@"
