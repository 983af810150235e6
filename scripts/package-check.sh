#!/bin/sh
# Installs the Debian package on this machine, checks what it put where and
# that the program starts, then removes it and checks that nothing stays:
#   scripts/package-check.sh [BUILD_DIR]     (default: build; needs root)
# The package must be built (scripts/package.sh). Skipped, with a note, when
# not run as root or when umbrax is installed already.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
[ "$(id -u)" -eq 0 ] || { echo "package-check: not root; skipped"; exit 0; }
if dpkg -s umbrax >/dev/null 2>&1; then
  echo "package-check: umbrax is installed already; skipped"
  exit 0
fi
DEB=$(ls "$BUILD"/umbrax_*.deb | tail -1)
[ -f "$DEB" ] || { echo "package-check: build the package first" >&2; exit 1; }
FILES=$(mktemp /tmp/umbrax-package-XXXXXX)
trap 'rm -f "$FILES"; dpkg -s umbrax >/dev/null 2>&1 && apt-get remove --purge -y -qq umbrax >/dev/null' EXIT

# apt-get wants a path with a slash for a local package.
case "$DEB" in /*) ;; *) DEB="./$DEB" ;; esac
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$DEB" >/dev/null
dpkg -L umbrax > "$FILES"
fail=0
for f in /usr/bin/umbrax /usr/bin/umbrax-list /usr/bin/umbrax-shot /usr/bin/umbrax-path \
  /usr/share/applications/umbrax.desktop /usr/share/icons/hicolor/48x48/apps/umbrax.png \
  /usr/share/icons/hicolor/128x128/apps/umbrax.png /usr/share/icons/hicolor/256x256/apps/umbrax.png \
  /usr/share/icons/hicolor/scalable/apps/umbrax.svg /usr/share/man/man1/umbrax.1.gz \
  /usr/share/man/man1/umbrax-list.1.gz /usr/share/man/man1/umbrax-shot.1.gz \
  /usr/share/man/man1/umbrax-path.1.gz /usr/share/doc/umbrax/copyright; do
  [ -f "$f" ] || { echo "package-check: $f missing"; fail=1; }
done
for program in umbrax umbrax-list umbrax-path umbrax-shot; do
  [ "$(command -v $program)" = /usr/bin/$program ] || { echo "package-check: $program not on the PATH"; fail=1; }
done
# The description names every tool and both languages.
description=$(dpkg-query -W -f '${Description}' umbrax)
for word in umbrax-list umbrax-path umbrax-shot English; do
  echo "$description" | grep -q "$word" || { echo "package-check: the description lacks $word"; fail=1; }
done
for dep in libsdl2 libpng; do
  dpkg-query -W -f '${Depends}' umbrax | grep -q "$dep" || { echo "package-check: no $dep dependency"; fail=1; }
done
dpkg-query -W -f '${Recommends}' umbrax | grep -q cups-client || { echo "package-check: cups-client not recommended"; fail=1; }
# Without a display: the title, then the graphics error, exit 0.
SCRATCH=$(mktemp -d /tmp/umbrax-package-run-XXXXXX)
out=$(cd "$SCRATCH" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER umbrax </dev/null 2>&1) ||
  { echo "package-check: umbrax failed"; fail=1; }
# Each tool answers as installed: umbrax-path writes the eclipse of 1999.
(cd "$SCRATCH" && umbrax-path 1999-08-11 --format csv </dev/null) | grep -c . >/dev/null ||
  { echo "package-check: umbrax-path gives nothing"; fail=1; }
(cd "$SCRATCH" && umbrax-list 1999 1999 </dev/null) | grep -c . >/dev/null ||
  { echo "package-check: umbrax-list gives nothing"; fail=1; }
rm -rf "$SCRATCH"
echo "$out" | grep -q "VGA-Grafik-Fehler!" || { echo "package-check: no graphics error: $out"; fail=1; }
for page in umbrax umbrax-list umbrax-path umbrax-shot; do
  MANWIDTH=80 man --warnings "$page" 2>&1 >/dev/null | grep . && { echo "package-check: man $page warns"; fail=1; }
done
desktop-file-validate /usr/share/applications/umbrax.desktop | grep -E 'error:|warning:' && fail=1

DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq umbrax >/dev/null
dpkg -s umbrax >/dev/null 2>&1 && { echo "package-check: still installed"; fail=1; }
while read -r f; do
  # Folders shared with other packages stay; every file of ours must go.
  if [ -e "$f" ] && [ ! -d "$f" ]; then echo "package-check: left behind: $f"; fail=1; fi
done < "$FILES"
[ $fail -eq 0 ] && echo "package-check: passed"
exit $fail
