#!/bin/sh
# cmake --install into a scratch DESTDIR puts every file where a desktop
# looks for it, under the default prefix /usr/local.
#   check_install.sh BUILD_DIR
set -u
build=$1
dest=$(mktemp -d /tmp/umbrax-install-XXXXXX)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
root="$dest$prefix"
fail=0
for f in bin/umbrax bin/umbrax-list bin/umbrax-shot share/applications/umbrax.desktop \
  share/icons/hicolor/48x48/apps/umbrax.png share/icons/hicolor/128x128/apps/umbrax.png \
  share/icons/hicolor/256x256/apps/umbrax.png share/icons/hicolor/scalable/apps/umbrax.svg \
  share/man/man1/umbrax.1.gz share/man/man1/umbrax-list.1.gz share/man/man1/umbrax-shot.1.gz \
  share/doc/umbrax/copyright; do
  [ -f "$root/$f" ] || { echo "FAIL: $prefix/$f not installed"; fail=1; }
done
for f in bin/umbrax bin/umbrax-list bin/umbrax-shot; do
  [ -x "$root/$f" ] || { echo "FAIL: $prefix/$f not executable"; fail=1; }
done
# Nothing lands outside the prefix.
outside=$(cd "$dest" && find . -type f | grep -v "^.$prefix/" | head -3)
[ -z "$outside" ] || { echo "FAIL: installed outside $prefix: $outside"; fail=1; }
# umbrax-path once it is built comes with its manual page.
if [ -f "$root/bin/umbrax-path" ] && [ ! -f "$root/share/man/man1/umbrax-path.1.gz" ]; then
  echo "FAIL: umbrax-path without its manual page"
  fail=1
fi
exit $fail
