#!/bin/sh
# Checks the printer path against a real print spooler: a private CUPS
# scheduler (its own configuration and socket in a temporary directory, the
# machine's own printing untouched) with one raw queue whose backend writes
# every job, byte for byte, into a file. It runs the platform tests that print through lp/lpstat:
# with no printer the ready test fails cleanly; with the file queue as the
# default destination a printed text and a screen hardcopy arrive in the
# queue's file.
#
#   scripts/printer-check.sh [BUILD_DIR]     (default: build)
#
# Needs the packages cups and cups-client (scripts/deps.sh installs them).
# Exits 0 and says so when no scheduler can be started here.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
TESTS="$BUILD/platform/tests/platform_tests"
[ -x "$TESTS" ] || { echo "printer-check: build $TESTS first" >&2; exit 1; }
if ! command -v cupsd >/dev/null 2>&1 && [ ! -x /usr/sbin/cupsd ]; then
  echo "printer-check: no CUPS scheduler installed; skipped"
  exit 0
fi
CUPSD=$(command -v cupsd || echo /usr/sbin/cupsd)

DIR=$(mktemp -d /tmp/umbrax-cups-XXXXXX)
chmod 0755 "$DIR"
mkdir -p "$DIR/spool" "$DIR/cache" "$DIR/log" "$DIR/state" "$DIR/out" "$DIR/ppd" \
  "$DIR/serverbin/backend"
chmod 0777 "$DIR/out"
# The scheduler's programs are the system's, plus one backend "umbraxfile"
# that copies the job into the file its device URI names.
for d in filter daemon notifier cgi-bin driver monitor; do
  [ -e "/usr/lib/cups/$d" ] && ln -s "/usr/lib/cups/$d" "$DIR/serverbin/$d"
done
cat > "$DIR/serverbin/backend/umbraxfile" <<'BACKEND'
#!/bin/sh
# CUPS backend: umbraxfile:/path writes each job into /path.
if [ $# -eq 0 ]; then
  echo 'direct umbraxfile "Unknown" "UMBRAX file queue"'
  exit 0
fi
out=${DEVICE_URI#umbraxfile:}
if [ $# -ge 6 ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi
mv "$out.part" "$out"
BACKEND
chmod 0755 "$DIR/serverbin/backend/umbraxfile"
SOCKET="$DIR/cups.sock"
# Files the scheduler reads: the system's MIME types and filters, our own
# everything else.
cat > "$DIR/cupsd.conf" <<CONF
Listen $SOCKET
LogLevel warn
ErrorLog $DIR/log/error_log
AccessLog $DIR/log/access_log
PageLog $DIR/log/page_log
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat > "$DIR/cups-files.conf" <<CONF
ServerRoot $DIR
RequestRoot $DIR/spool
CacheDir $DIR/cache
StateDir $DIR/state
TempDir $DIR/spool
DataDir /usr/share/cups
ServerBin $DIR/serverbin
SystemGroup root lpadmin
ErrorLog $DIR/log/error_log
AccessLog $DIR/log/access_log
PageLog $DIR/log/page_log
CONF
for f in mime.types mime.convs; do
  [ -f /etc/cups/$f ] && cp /etc/cups/$f "$DIR/" || true
done
cp /usr/share/cups/mime/*.types /usr/share/cups/mime/*.convs "$DIR/" 2>/dev/null || true

"$CUPSD" -f -c "$DIR/cupsd.conf" -s "$DIR/cups-files.conf" &
CUPSD_PID=$!
cleanup() {
  kill "$CUPSD_PID" 2>/dev/null || true
  wait "$CUPSD_PID" 2>/dev/null || true
  rm -rf "$DIR"
}
trap cleanup EXIT INT TERM

export CUPS_SERVER="$SOCKET"
# Wait (at most 10 s) for the scheduler to answer.
tries=0
until lpstat -r >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ $tries -gt 100 ] || ! kill -0 "$CUPSD_PID" 2>/dev/null; then
    echo "printer-check: the scheduler did not start here; skipped"
    cat "$DIR/log/error_log" 2>/dev/null | tail -5 || true
    exit 0
  fi
  sleep 0.1
done

# First without any printer: the ready test must fail cleanly.
UMBRAX_SPOOLER_EXPECT=none "$TESTS" --gtest_filter='RealSpooler*' --gtest_brief=1

# The raw file queue as the default destination.
OUT="$DIR/out/printed"
lpadmin -p umbraxfile -E -v "umbraxfile:$OUT" 2>/dev/null
lpadmin -d umbraxfile
UMBRAX_SPOOLER_EXPECT=file UMBRAX_SPOOLER_FILE="$OUT" \
  "$TESTS" --gtest_filter='RealSpooler*' --gtest_brief=1
echo "printer-check: passed"
