#!/bin/sh
# The menu entry passes desktop-file-validate with no error or warning and
# starts the program in the user folder from the menu.
#   check_entry.sh umbrax.desktop
set -u
entry=$1
command -v desktop-file-validate >/dev/null 2>&1 || { echo "no desktop-file-validate: skipped"; exit 77; }
out=$(desktop-file-validate "$entry" 2>&1)
rc=$?
[ -n "$out" ] && echo "$out"
[ $rc -eq 0 ] || { echo "FAIL: desktop-file-validate exit $rc"; exit 1; }
# Hints are advice: the one that remains says that Education and Science are
# both main categories, which the entry wants (the program is both).
if echo "$out" | grep -E 'error:|warning:' >/dev/null; then
  echo "FAIL: errors or warnings"
  exit 1
fi
fail=0
for line in 'Type=Application' 'Name=UMBRAX' 'Exec=umbrax --user-dir' 'Icon=umbrax' \
  'Terminal=false' 'Categories=Education;Science;Astronomy;'; do
  grep -Fx "$line" "$entry" >/dev/null || { echo "FAIL: missing line $line"; fail=1; }
done
for key in 'Comment=' 'Comment\[de\]='; do
  grep "^$key" "$entry" >/dev/null || { echo "FAIL: missing $key"; fail=1; }
done
exit $fail
