# Sourced by test.sh: the X server the worker's walks run on. A walk (a test labelled
# "walk", see cmake/KarvoTest.cmake) runs with QT_QPA_PLATFORM=xcb on DISPLAY; every
# other test stays offscreen. `start_display` starts Xvfb on a free display number at
# 1366x768, exports DISPLAY, and has the server stopped by its id when the script ends;
# where none can start it says why and returns 1, and the walks then report "skipped:
# no X server". `walks_skipped JUNIT`, in the build folder, prints the walks that the
# ctest run of that JUnit file reported skipped.
start_display() {
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "test: Xvfb is not installed (scripts/setup.sh installs it); the walks will be skipped" >&2
    return 1
  fi
  local ready
  ready=$(mktemp "${TMPDIR:-/tmp}/karvo-display.XXXXXX")
  # Xvfb writes the display's number to fd 3 once it takes connections.
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$ready" 2>"$ready.log" &
  karvo_display_pid=$!
  trap stop_display EXIT
  local i
  for ((i = 0; i < 100; i++)); do
    if [ -s "$ready" ]; then
      export DISPLAY=":$(head -n 1 "$ready")"
      rm -f "$ready" "$ready.log"
      echo "test: the walks run on Xvfb at DISPLAY=$DISPLAY"
      return 0
    fi
    kill -0 "$karvo_display_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "test: Xvfb did not start; the walks will be skipped:" >&2
  cat "$ready.log" >&2 || true
  rm -f "$ready" "$ready.log"
  stop_display
  return 1
}

stop_display() {
  if [ -n "${karvo_display_pid:-}" ]; then
    kill "$karvo_display_pid" 2>/dev/null || true
    wait "$karvo_display_pid" 2>/dev/null || true
    karvo_display_pid=
  fi
}

walks_skipped() {
  ctest --show-only=json-v1 | python3 -c '
import json, sys, xml.etree.ElementTree as ET
walks = {t["name"] for t in json.load(sys.stdin)["tests"]
         for p in t.get("properties", []) if p["name"] == "LABELS" and "walk" in p["value"]}
for case in ET.parse(sys.argv[1]).iter("testcase"):
    if case.get("name") in walks and case.find("skipped") is not None:
        print(case.get("name"))
' "$1"
}
