#!/bin/sh
# The real printer queue: starts a CUPS scheduler of its own with a cups-pdf
# queue, named to its clients as their default (LPDEST), prints a known entry on it through the print
# dialog, and checks that the page that came out of the queue has its ink
# where Qt's own PDF of the same page has it.
#
#   cups_queue_test.sh <print_queue_job>
#   cups_queue_test.sh --run <command> [arguments...]
#
# The second form sets up the same scheduler and queue, runs the command with
# KARTEKO_QUEUE_OUT naming the folder where printed pages appear (and
# KARTEKO_QUEUE_NAME the queue's name), and exits with its status (the real
# program's window tests print this way). A second cups-pdf queue, not the
# default, writing into the same folder, is named in KARTEKO_QUEUE_OTHER, for
# tests that choose a printer.
#
# The machine's own scheduler, its printers and its default printer are never
# touched: the scheduler started here has its own configuration, socket,
# spool, logs and cache under one temporary folder, and the clients reach it
# through CUPS_SERVER and CUPS_SERVERROOT. The queue has a name no other run
# uses; the one file it needs outside the temporary folder (cups-pdf reads
# its settings only from /etc/cups/cups-pdf-<queue>.conf) is removed on every
# way out. Several runs may go on at the same time.
#
# Exit 0: passed; 77: skipped (not root); anything else: failed.
set -u

job_program=$1
run_command=""
if [ "$job_program" = "--run" ]; then
    shift
    run_command=yes
    job_program=/bin/true
fi
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
dpi=254

say() { echo "cups_queue_test: $*"; }
fail() {
    say "FAILED: $*"
    exit 1
}

if [ "$(id -u)" -ne 0 ]; then
    [ -n "$run_command" ] && exec "$@" # without a queue of its own
    say "skipped: running a scheduler with the cups-pdf backend needs root"
    exit 77
fi

PATH=$PATH:/usr/sbin
export PATH
for tool in cupsd lpadmin lpstat cupsenable cupsaccept pdftoppm; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is missing (scripts/install-deps.sh installs cups, printer-driver-cups-pdf and poppler-utils)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf backend is missing (printer-driver-cups-pdf)"
[ -f "$ppd" ] || fail "$ppd is missing (printer-driver-cups-pdf)"
[ -x "$job_program" ] || fail "$job_program is missing"

# Short: the socket's path must stay under the 108 bytes a socket name holds.
work=$(mktemp -d /tmp/karteko-cups.XXXXXXXX) || fail "cannot make a temporary folder"
instance=karteko$(basename "$work" | sed 's/^karteko-cups\.//' | tr 'A-Z' 'a-z' | tr -cd 'a-z0-9')$$
queue=$instance
other=${instance}b
instance_conf=/etc/cups/cups-pdf-$instance.conf
other_conf=/etc/cups/cups-pdf-$other.conf
socket=$work/cups.sock
out=$work/out
cupsd_pid=""

cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null
        i=0
        while kill -0 "$cupsd_pid" 2>/dev/null && [ $i -lt 50 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        kill -9 "$cupsd_pid" 2>/dev/null
        wait "$cupsd_pid" 2>/dev/null
    fi
    rm -f "$instance_conf" "$other_conf"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The scheduler's folders. Filters run as lp: they must reach the spool.
mkdir -p "$work/etc/ppd" "$work/spool/tmp" "$work/cache" "$work/state" "$work/log" "$out" \
    "$work/pdf-spool" "$work/home" || fail "cannot make the scheduler's folders"
chmod 0755 "$work" "$work/etc" "$work/cache" "$work/state" "$work/log"
chown root:lp "$work/spool" "$work/spool/tmp" && chmod 0710 "$work/spool" && chmod 1770 "$work/spool/tmp" ||
    fail "cannot hand the spool to lp"
chmod 0777 "$out"

cat >"$work/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
MaxLogSize 0
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultShared No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$work/etc/cups-files.conf" <<EOF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
SystemGroup root
User lp
Group lp
FileDevice No
EOF
printf 'ServerName %s\n' "$socket" >"$work/etc/client.conf"
printf 'Out %s\nSpool %s\nLog %s\nAnonDirName %s\nLabel 0\nGrp lp\n' \
    "$out" "$work/pdf-spool" "$work/log" "$out" >"$instance_conf" || fail "cannot write $instance_conf"
cp "$instance_conf" "$other_conf" || fail "cannot write $other_conf"

# The clients (lpadmin, lpstat, the program): this scheduler only, and no
# user's lpoptions naming another default. A command run with --run keeps
# the user's home (interpreters find their installation through it).
user_home=${HOME:-/root}
CUPS_SERVER=$socket
CUPS_SERVERROOT=$work/etc
HOME=$work/home
export CUPS_SERVER CUPS_SERVERROOT HOME
unset LPDEST PRINTER

cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
scheduler_running() { lpstat -r 2>/dev/null | grep -q "is running"; }
i=0
until scheduler_running; do
    kill -0 "$cupsd_pid" 2>/dev/null ||
        fail "cupsd stopped at once: $(cat "$work/log/cupsd.out" "$work/log/error_log" 2>/dev/null)"
    [ $i -ge 100 ] && fail "cupsd did not start within 10 s"
    sleep 0.1
    i=$((i + 1))
done
say "started cupsd (pid $cupsd_pid) on $socket"

# The queue: cups-pdf writing into the temporary folder, the clients'
# default through LPDEST and PRINTER; no scheduler's default is changed.
lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" -o PageSize=A4 2>"$work/lpadmin.err" ||
    fail "lpadmin cannot make the queue: $(cat "$work/lpadmin.err")"
lpadmin -p "$queue" -o pdftops-renderer-default=pdftops || fail "lpadmin cannot set the renderer"
LPDEST=$queue
PRINTER=$queue
export LPDEST PRINTER
cupsenable "$queue" || fail "cupsenable failed"
cupsaccept "$queue" || fail "cupsaccept failed"
# The other queue, to be chosen in the print dialog.
lpadmin -p "$other" -E -v "cups-pdf:/$other" -P "$ppd" -o PageSize=A4 2>"$work/lpadmin.err" ||
    fail "lpadmin cannot make the second queue: $(cat "$work/lpadmin.err")"
lpadmin -p "$other" -o pdftops-renderer-default=pdftops || fail "lpadmin cannot set the renderer"
cupsenable "$other" && cupsaccept "$other" || fail "cannot enable the second queue"
[ "$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')" = "$queue" ] ||
    fail "the clients' default printer is not $queue: $(lpstat -d 2>&1)"

if [ -n "$run_command" ]; then
    HOME=$user_home KARTEKO_QUEUE_OUT=$out KARTEKO_QUEUE_NAME=$queue KARTEKO_QUEUE_OTHER=$other "$@"
    exit $?
fi

completed() { lpstat -W completed -o "$queue" 2>/dev/null | grep -c "^$queue-"; }
before=$(completed)

# The page: once onto the queue, once into Qt's own PDF, through the dialog.
"$job_program" print "$queue" "$work/qt.pdf" || fail "printing through the print dialog failed"
[ -s "$work/qt.pdf" ] || fail "Qt wrote no PDF"

# The job: done, and its PDF whole.
i=0
while :; do
    if [ "$(completed)" -gt "$before" ]; then
        queued=$(ls -t "$out"/*.pdf 2>/dev/null | head -n 1)
        if [ -n "$queued" ] && [ -s "$queued" ]; then
            size=$(wc -c <"$queued")
            sleep 0.3
            [ "$(wc -c <"$queued")" -eq "$size" ] && break
        fi
    fi
    if lpstat -p "$queue" 2>/dev/null | grep -q disabled; then
        fail "the queue stopped: $(lpstat -p "$queue" -l 2>&1) $(cat "$work/log/error_log" 2>/dev/null)"
    fi
    [ $i -ge 600 ] && fail "the job did not come out of the queue within 60 s: $(lpstat -o "$queue" 2>&1) $(cat "$work/log/error_log" 2>/dev/null)"
    sleep 0.1
    i=$((i + 1))
done
say "the queue wrote $(basename "$queued")"

pdftoppm -r $dpi -gray -singlefile "$queued" "$work/queued" || fail "pdftoppm cannot read the queue's PDF"
pdftoppm -r $dpi -gray -singlefile "$work/qt.pdf" "$work/qt" || fail "pdftoppm cannot read Qt's PDF"
"$job_program" compare "$work/queued.pgm" "$work/qt.pgm" $dpi || fail "the pages differ"
say "passed"
exit 0
