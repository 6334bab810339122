#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info).
# With --sanitize: into build-sanitize/, with AddressSanitizer and
# UndefinedBehaviorSanitizer (see scripts/sanitizers.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
source "$top/scripts/timed.sh"
"$top/scripts/setup.sh"
dir=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  extra=(-DKARVO_SANITIZE=ON)
  # The build runs the test executables to list their cases.
  source "$top/scripts/sanitizers.sh"
fi
if [ ! -f "$dir/build.ninja" ]; then
  timed "$dir:configure" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}"
fi
timed "$dir:build" cmake --build "$dir" -j "$(nproc)"
