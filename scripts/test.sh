#!/usr/bin/env bash
# Sets up, builds and runs every test headless, the worker's walks under a display of
# their own (Xvfb). With --sanitize as the first argument:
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
# The worker's walks run on an X server of their own (scripts/display.sh); the rest stay
# offscreen. In CI a walk that could not run fails the run.
source "$top/scripts/display.sh"
start_display || true
junit="$top/$dir/karvo-tests.xml"
timed "$dir:tests" ctest --output-on-failure -j "$(nproc)" --output-junit "$junit" "$@"
skipped=$(walks_skipped "$junit")
if [ -n "$skipped" ]; then
  echo "test: these walks were skipped (their output says why):" >&2
  echo "$skipped" >&2
  if [ "${CI:-}" = true ]; then
    exit 1
  fi
fi
