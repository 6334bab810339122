#!/usr/bin/env bash
# Starts the CUPS scheduler with the print queue "PDF" (cups-pdf: every job becomes a
# PDF file in the user's PDF folder), for the printing test that goes through a real
# queue; where no scheduler runs that test skips. Does nothing more when both are there.
# Needs root (the scheduler and lpadmin); scripts/setup.sh installs cups and
# printer-driver-cups-pdf.
set -euo pipefail
queue=PDF
if [ "$(id -u)" -ne 0 ]; then
  echo "start-cups: not root, the scheduler is left as it is" >&2
  exit 0
fi
running() { lpstat -r 2>/dev/null | grep -q "is running"; }
if ! running; then
  cupsd
  for _ in $(seq 100); do running && break; sleep 0.1; done
fi
if ! running; then
  echo "start-cups: the scheduler did not start" >&2
  exit 1
fi
if ! lpstat -v "$queue" >/dev/null 2>&1; then
  lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
fi
lpstat -v "$queue"
