#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Karvo30 need.
# Safe to run again: when every package is present it does nothing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config mold
  # the sanitized build's compiler and its sanitizers' runtime
  clang libclang-rt-14-dev
  # libraries of the program
  qt6-base-dev libgl-dev libsqlite3-dev libsodium-dev
  libxlsxwriter-dev libzip-dev libpugixml-dev libzstd-dev
  libcurl4-openssl-dev unixodbc-dev
  # the printers: their options and the jobs sent to them (CUPS)
  libcups2-dev
  # the forms' font and Qt's own texts in Russian
  fonts-liberation2 qt6-translations-l10n
  # tests
  libgtest-dev libgmock-dev python3-openpyxl sqlite3
  # reading drawn barcodes back in the tests
  libzbar-dev
  # reading printed PDFs back in the tests (pdftotext, pdffonts)
  poppler-utils
  # a real print queue for the tests: the CUPS scheduler and a queue that writes PDFs
  cups printer-driver-cups-pdf
  # making the barcode font at build time
  python3-fonttools
  # the site database's tests: a MariaDB server of their own reached through unixODBC
  mariadb-server odbc-mariadb unixodbc
  # the web exchange's tests: a TLS certificate made for their own web server
  openssl
  # the e-mail notices' tests: an SMTP server of their own (STARTTLS, a login)
  python3-aiosmtpd
  # a real display for looking at windows; the window manager the walks run under
  # (scripts/display.sh); the X library a walk presses a close box with
  xvfb xauth x11-utils xdg-utils openbox libxcb1-dev
  # reading the previous version's database (.mdb) and, in the tests, the files they write
  mdbtools mdbtools-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "Run this script as root (or install sudo): apt-get needs it." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
