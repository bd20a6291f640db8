#!/bin/sh
# The real printer queue: makes a cups-pdf queue the default printer, prints
# a known entry on it through the print dialog, and checks that the page that
# came out of the queue has its ink where Qt's own PDF of the same page has
# it. Runs its own cupsd only when none is running, and leaves the machine as
# it found it.
#
#   cups_queue_test.sh <print_queue_job>
#   cups_queue_test.sh --run <command> [arguments...]
#
# The second form makes the same queue the default printer, runs the command
# with KARTEKO_QUEUE_OUT naming the folder where printed pages appear, and
# exits with its status (the real program's window tests print this way).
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
queue=KartekoQueueTest
instance=kartekoqueuetest
instance_conf=/etc/cups/cups-pdf-$instance.conf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
dpi=254

say() { echo "cups_queue_test: $*"; }
fail() {
    say "FAILED: $*"
    exit 1
}

if [ "$(id -u)" -ne 0 ]; then
    [ -n "$run_command" ] && exec "$@" # without a queue of its own
    say "skipped: setting up a printer queue needs root"
    exit 77
fi

for tool in cupsd lpadmin lpstat lpoptions cupsenable cupsaccept pdftoppm; do
    command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] ||
        fail "$tool is missing (scripts/install-deps.sh installs cups, printer-driver-cups-pdf and poppler-utils)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf backend is missing (printer-driver-cups-pdf)"
[ -f "$ppd" ] || fail "$ppd is missing (printer-driver-cups-pdf)"
[ -x "$job_program" ] || fail "$job_program is missing"
PATH=$PATH:/usr/sbin
export PATH
unset LPDEST PRINTER

work=$(mktemp -d)
out=/var/spool/cups-pdf/$instance
own_cupsd=""
lpoptions_file=$HOME/.cups/lpoptions
previous_default=""
queue_made=""

cleanup() {
    if [ -n "$queue_made" ]; then
        lpadmin -x "$queue" >/dev/null 2>&1
        [ -n "$previous_default" ] && lpadmin -d "$previous_default" >/dev/null 2>&1
    fi
    if [ -f "$work/lpoptions.saved" ]; then
        cp "$work/lpoptions.saved" "$lpoptions_file"
    elif [ -f "$work/lpoptions.none" ]; then
        rm -f "$lpoptions_file"
        [ -f "$work/lpoptions.nofolder" ] && rmdir "$(dirname "$lpoptions_file")" 2>/dev/null
    fi
    rm -f "$instance_conf"
    rm -rf "$out" "$work"
    if [ -n "$own_cupsd" ]; then
        kill "$own_cupsd" 2>/dev/null
        i=0
        while kill -0 "$own_cupsd" 2>/dev/null && [ $i -lt 50 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        kill -9 "$own_cupsd" 2>/dev/null
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

scheduler_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

# The scheduler: the one that runs, or our own.
if scheduler_running; then
    say "using the cupsd that is running"
else
    mkdir -p /run/cups
    /usr/sbin/cupsd -f >"$work/cupsd.log" 2>&1 &
    own_cupsd=$!
    i=0
    until scheduler_running; do
        kill -0 "$own_cupsd" 2>/dev/null || fail "cupsd stopped at once: $(cat "$work/cupsd.log")"
        [ $i -ge 100 ] && fail "cupsd did not start within 10 s"
        sleep 0.1
        i=$((i + 1))
    done
    say "started cupsd (pid $own_cupsd)"
fi

# The queue: cups-pdf writing into a folder of its own, as the default
# printer of the server and of this user.
previous_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
[ "$previous_default" = "$queue" ] && previous_default=""
if [ -f "$lpoptions_file" ]; then
    cp "$lpoptions_file" "$work/lpoptions.saved"
else
    touch "$work/lpoptions.none"
    [ -d "$(dirname "$lpoptions_file")" ] || touch "$work/lpoptions.nofolder"
fi
lpadmin -x "$queue" >/dev/null 2>&1
rm -rf "$out"
mkdir -p "$out"
printf 'Out %s\n' "$out" >"$instance_conf"
queue_made=yes
lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" -o PageSize=A4 2>"$work/lpadmin.err" ||
    fail "lpadmin cannot make the queue: $(cat "$work/lpadmin.err")"
lpadmin -p "$queue" -o pdftops-renderer-default=pdftops || fail "lpadmin cannot set the renderer"
lpadmin -d "$queue" || fail "lpadmin cannot make the queue the default printer"
lpoptions -d "$queue" >/dev/null || fail "lpoptions cannot make the queue this user's default"
cupsenable "$queue" || fail "cupsenable failed"
cupsaccept "$queue" || fail "cupsaccept failed"

if [ -n "$run_command" ]; then
    KARTEKO_QUEUE_OUT=$out "$@"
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
        fail "the queue stopped: $(lpstat -p "$queue" -l 2>&1)"
    fi
    [ $i -ge 600 ] && fail "the job did not come out of the queue within 60 s: $(lpstat -o "$queue" 2>&1)"
    sleep 0.1
    i=$((i + 1))
done
say "the queue wrote $(basename "$queued")"

pdftoppm -r $dpi -gray -singlefile "$queued" "$work/queued" || fail "pdftoppm cannot read the queue's PDF"
pdftoppm -r $dpi -gray -singlefile "$work/qt.pdf" "$work/qt" || fail "pdftoppm cannot read Qt's PDF"
"$job_program" compare "$work/queued.pgm" "$work/qt.pgm" $dpi || fail "the pages differ"
say "passed"
exit 0
