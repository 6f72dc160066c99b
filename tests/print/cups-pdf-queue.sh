#!/usr/bin/env bash
# Runs a test program against a real printer queue: a print server of its own whose
# default printer is a CUPS-PDF queue, so every job comes out as a PDF file in a known
# folder.
#
#   cups-pdf-queue.sh PROGRAM [ARGUMENTS...]
#
# Only with CI=true. Anywhere else it exits with 77 (skipped) and touches nothing: the
# tests never reconfigure the printers of the machine they run on.
#
# The server is private. It listens on a socket in a fresh folder and keeps its
# configuration, queue, spool and logs there; the program reaches it through
# CUPS_SERVER, and an already running print server is neither used nor disturbed. One
# file lies outside that folder: the CUPS-PDF backend reads its settings only from
# /etc/cups, as cups-pdf-<instance>.conf for a queue whose device is cups-pdf:/<instance>.
# Everything is removed again when the script ends, however it ends.
#
# The program runs with KINDRA_PRINT_QUEUE (the queue's name) and KINDRA_PRINT_OUT (the
# folder its PDF files land in). Its exit status is the script's.
set -euo pipefail

readonly skipped=77

if [ "${CI:-}" != "true" ]; then
  echo "SKIPPED: the printer-queue test runs only with CI=true; this machine's printers stay as they are."
  exit $skipped
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi

export PATH="$PATH:/usr/sbin:/sbin"

# The server and the backend's settings need root.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    echo "cups-pdf-queue.sh: starting a print server needs root, or sudo without a password" >&2
    exit 1
  fi
  as_root=(sudo -n)
fi

for tool in cupsd lpadmin lpinfo lpstat lpoptions pdftotext; do
  if ! command -v "$tool" >/dev/null; then
    echo "cups-pdf-queue.sh: $tool is missing (packages cups, printer-driver-cups-pdf, poppler-utils)" >&2
    exit 1
  fi
done
if [ ! -e /usr/lib/cups/backend/cups-pdf ]; then
  echo "cups-pdf-queue.sh: the CUPS-PDF backend is missing (package printer-driver-cups-pdf)" >&2
  exit 1
fi

readonly queue=KindraPDF
readonly instance="kindra-test-$$"
readonly backend_conf="/etc/cups/cups-pdf-$instance.conf"
work=$(mktemp -d "${TMPDIR:-/tmp}/kindra-print-queue.XXXXXX")
readonly work
cupsd_pid=

show_logs() {
  for log in "$work/log/cupsd.out" "$work/log/error_log" "$work/log/cups-pdf-${queue}_log"; do
    if "${as_root[@]}" test -s "$log"; then
      echo "---- last lines of $log" >&2
      "${as_root[@]}" tail -n 40 "$log" >&2 || true
    fi
  done
}

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [ "$status" -ne 0 ] && [ "$status" -ne "$skipped" ]; then
    show_logs
  fi
  if [ -n "$cupsd_pid" ]; then
    "${as_root[@]}" kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  "${as_root[@]}" rm -f "$backend_conf"
  "${as_root[@]}" rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server runs its filters as the user lp, who must reach its spool in here.
chmod 755 "$work"
mkdir -p "$work/conf" "$work/spool/tmp" "$work/cache" "$work/state" "$work/log" "$work/pdf-spool" \
         "$work/out" "$work/home"
# The backend writes each job's PDF as the user who printed it.
chmod 1777 "$work/out"

cat >"$work/conf/cups-files.conf" <<EOF
ServerRoot $work/conf
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
SystemGroup root
EOF

# Only the socket listens, so everyone who reaches it may do everything.
cat >"$work/conf/cupsd.conf" <<EOF
LogLevel debug
Listen $work/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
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
"${as_root[@]}" chown -R root:root "$work/conf"

"${as_root[@]}" tee "$backend_conf" >/dev/null <<EOF
Out $work/out
Spool $work/pdf-spool
Log $work/log
LogType 7
Grp lp
EOF

"${as_root[@]}" cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" \
  >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!

export CUPS_SERVER="$work/cups.sock"
for _ in $(seq 100); do
  if lpstat -r 2>/dev/null | grep -q "is running"; then
    break
  fi
  if ! kill -0 "$cupsd_pid" 2>/dev/null; then
    echo "cups-pdf-queue.sh: the print server stopped at its start" >&2
    exit 1
  fi
  sleep 0.2
done
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  echo "cups-pdf-queue.sh: the print server did not start within 20 seconds" >&2
  exit 1
fi

model=$(lpinfo -m | awk '/CUPS-PDF_opt/ { print $1; exit }')
if [ -z "$model" ]; then
  echo "cups-pdf-queue.sh: the print server knows no CUPS-PDF driver" >&2
  exit 1
fi
# pdftocairo: the default renderer turns text into outlines on the way to PostScript,
# and then no text can be read back from the PDF.
lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -m "$model" -o pdftops-renderer-default=pdftocairo \
  2> >(grep -v "drivers are deprecated" >&2)
lpadmin -d "$queue"

if ! lpstat -d | grep -q ": $queue\$"; then
  echo "cups-pdf-queue.sh: $queue did not become the default printer: $(lpstat -d)" >&2
  exit 1
fi
if ! lpoptions -p "$queue" | grep -q "pdftops-renderer=pdftocairo"; then
  echo "cups-pdf-queue.sh: $queue does not render with pdftocairo: $(lpoptions -p "$queue")" >&2
  exit 1
fi
echo "Print server at $CUPS_SERVER; default printer $queue writes to $work/out"

# A home and client settings of its own: the user's lpoptions could name another
# default printer, and PRINTER or LPDEST would override the server's default.
status=0
env -u PRINTER -u LPDEST HOME="$work/home" CUPS_SERVERROOT="$work/conf" \
    KINDRA_PRINT_QUEUE="$queue" KINDRA_PRINT_OUT="$work/out" "$@" || status=$?
exit "$status"
