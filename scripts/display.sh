# Sourced by test.sh: the X server the worker's walks run on. A walk (a test labelled
# "walk", see cmake/KarvoTest.cmake) runs with QT_QPA_PLATFORM=xcb on DISPLAY; every
# other test stays offscreen. `start_display` starts Xvfb on a free display number at
# 1366x768 with a window manager on it (openbox, as on a worker's desktop: it places,
# maximises and focuses the windows, a moment after the program asks), exports DISPLAY,
# and has both stopped by their ids when the script ends; where either cannot start it
# says why and returns 1, and the walks then report "skipped: no X server" or "no window
# manager". `walks_skipped JUNIT`, in the build folder, prints the walks that the ctest
# run of that JUnit file reported skipped.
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
      start_window_manager || return 1
      echo "test: the walks run on Xvfb at DISPLAY=$DISPLAY under openbox"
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

# Openbox on DISPLAY, ready once it has announced itself on the root window.
start_window_manager() {
  if ! command -v openbox >/dev/null 2>&1; then
    echo "test: openbox is not installed (scripts/setup.sh installs it); the walks will be skipped" >&2
    return 1
  fi
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/karvo-wm.XXXXXX")
  openbox --sm-disable >"$log" 2>&1 &
  karvo_wm_pid=$!
  local i
  for ((i = 0; i < 200; i++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      rm -f "$log"
      return 0
    fi
    kill -0 "$karvo_wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "test: openbox did not take the display; the walks will be skipped:" >&2
  cat "$log" >&2 || true
  rm -f "$log"
  stop_display
  return 1
}

stop_display() {
  if [ -n "${karvo_wm_pid:-}" ]; then
    kill "$karvo_wm_pid" 2>/dev/null || true
    wait "$karvo_wm_pid" 2>/dev/null || true
    karvo_wm_pid=
  fi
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
