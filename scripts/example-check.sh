#!/bin/sh
# The engine as a package: installs it from the build (default build/) into
# a scratch prefix, builds examples/next-eclipses against it with CMake and
# a small program with pkg-config, and compares the example's eclipses
# (dates and kinds) with those of umbrax-list --next at the same place.
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --build "$BUILD" --target umbrax_engine umbrax-list >/dev/null
cmake --install "$BUILD" --component engine --prefix "$tmp/prefix" >/dev/null
# The installed headers include nothing but themselves and the standard library.
if grep -h '#include "' "$tmp/prefix/include/umbrax/"*.h; then
  echo "example-check: an installed header includes a header of the source tree"
  exit 1
fi
cmake -S examples/next-eclipses -B "$tmp/example" -DCMAKE_PREFIX_PATH="$tmp/prefix" >/dev/null
cmake --build "$tmp/example" >/dev/null

fail=0
for case in "48.1 11.6 2025-01-01 8" "-33.9 151.2 1999-06-01 6" "64.1 -21.9 2026-01-01 4"; do
  set -- $case
  "$tmp/example/next-eclipses" "$1" "$2" "$3" "$4" | awk '{print $1, $4}' > "$tmp/example.txt"
  LANG=C "$BUILD/app/umbrax-list" --next "$4" --from "$3" --visibility local \
    --place "Here;$2;$1;0" --format csv | awk -F, 'NR > 1 {print $3, $1}' > "$tmp/list.txt"
  if ! cmp -s "$tmp/example.txt" "$tmp/list.txt"; then
    echo "example-check: next-eclipses $case differs from umbrax-list --next:"
    diff "$tmp/example.txt" "$tmp/list.txt" || true
    fail=1
  fi
  [ -s "$tmp/example.txt" ] || { echo "example-check: next-eclipses $case found nothing"; fail=1; }
done

# A program built with pkg-config against the same prefix.
cat > "$tmp/tiny.cpp" <<'PROGRAM'
#include <umbrax/eclipses.h>
#include <cstdio>
int main() {
  const umbrax::lib::Eclipses e = umbrax::lib::eclipsesBetween(2024, 2024, {}, 2);
  std::printf("%zu\n", e.eclipses.size());
  return e.status == umbrax::lib::Status::Ok ? 0 : 1;
}
PROGRAM
export PKG_CONFIG_PATH="$tmp/prefix/lib/pkgconfig"
c++ "$tmp/tiny.cpp" -o "$tmp/tiny" $(pkg-config --cflags --libs umbrax)
count=$("$tmp/tiny")
listed=$(LANG=C "$BUILD/app/umbrax-list" 2024 2024 --format csv | tail -n +2 | wc -l)
if [ "$count" != "$listed" ]; then
  echo "example-check: eclipsesBetween gives $count eclipses of 2024, umbrax-list $listed"
  fail=1
fi
[ "$fail" = 0 ] && echo "example-check: the installed engine gives umbrax-list's eclipses"
exit "$fail"
