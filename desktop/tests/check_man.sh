#!/bin/sh
# Every manual page formats at 80 columns without a warning from man or
# groff, and has the sections a reader looks for.
#   check_man.sh PAGE...
set -u
command -v man >/dev/null 2>&1 || { echo "no man: skipped"; exit 77; }
fail=0
for page in "$@"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page:"
    echo "$warnings"
    fail=1
  fi
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'EXIT STATUS' EXAMPLES; do
    echo "$text" | grep -x "$section" >/dev/null ||
      { echo "FAIL: $page lacks the section $section"; fail=1; }
  done
  # An example that takes more than one line goes on with a backslash at
  # the end of each line but its last, as a shell takes it when pasted (a
  # lone backslash in the source is lost, and a long line that the page
  # breaks becomes two commands).
  broken=$(echo "$text" | awk '
    /^[A-Z]/ { examples = ($0 == "EXAMPLES"); previous = ""; next }
    examples && /^           / {
      if (previous != "" && previous !~ / \\$/) print previous
      previous = $0; next
    }
    { previous = "" }')
  [ -z "$broken" ] || { echo "FAIL: $page has an example line that does not go on:"; echo "$broken"; fail=1; }
  # No line runs past the 80 columns.
  long=$(echo "$text" | awk 'length($0) > 80' | head -3)
  [ -z "$long" ] || { echo "FAIL: $page has lines over 80 columns:"; echo "$long"; fail=1; }
done
exit $fail
