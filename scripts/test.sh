#!/usr/bin/env bash
# Sets up, builds and runs every test headless. With --sanitize as the first argument:
# the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/; any finding fails its test. Further arguments go to ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/timed.sh"
dir=build
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-sanitize
  source "$top/scripts/sanitizers.sh"
  "$top/scripts/build.sh" --sanitize
else
  "$top/scripts/build.sh"
fi
cd "$top/$dir"
export QT_QPA_PLATFORM=offscreen
timed "$dir:tests" ctest --output-on-failure -j "$(nproc)" "$@"
