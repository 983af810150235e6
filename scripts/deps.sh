#!/bin/sh
# Installs every Debian package the build, the program and the tests need.
set -e
PACKAGES="build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
libsdl2-dev libpng-dev cups-client cups xvfb x11-apps xauth console-setup-linux \
nlohmann-json3-dev scdoc desktop-file-utils man-db gdal-bin python3 python3-shapely xdotool \
clang libclang-rt-14-dev libhowardhinnant-date-dev tzdata python3-icalendar \
emscripten chromium nodejs"
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
