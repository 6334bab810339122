#!/usr/bin/env bash
# Times CI as it runs on a submission: .ci/run on a fresh clone of this repository's
# committed HEAD, in a temporary folder, pinned to the given cores, with no compiler
# cache. Prints each phase (configure, build, tests of each suite) and the whole run:
# wall seconds and CPU seconds (user + system of every process of the phase).
#
#   scripts/ci-time.sh [CORES] [--keep]     CORES as taskset takes them; default 0,1
#
# The packages must be installed already (scripts/setup.sh), as on CI's machine. The
# clone is removed at the end unless --keep is given; the log of the run is kept
# beside it and its path printed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cores=0,1
keep=0
for arg in "$@"; do
  case "$arg" in
    --keep) keep=1 ;;
    *) cores=$arg ;;
  esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/karvo-ci-time.XXXXXX")
git clone --quiet --no-hardlinks "$top" "$work/karvo"
commit=$(git -C "$work/karvo" log -1 --format='%h %s' | cut -c1-72)

# As on CI: no compiler cache, nothing of this shell's build settings.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER CMAKE_BUILD_PARALLEL_LEVEL \
  CTEST_PARALLEL_LEVEL CXXFLAGS CFLAGS LDFLAGS
export CCACHE_DISABLE=1 CI=true
export KARVO_CI_TIMES=$work/times
: >"$KARVO_CI_TIMES"

log=$work/ci.log
status=0
start=$(date +%s.%N)
TIMEFORMAT="whole %R %U %S"
{ time taskset -c "$cores" bash "$work/karvo/.ci/run" </dev/null >"$log" 2>&1; } 2>>"$KARVO_CI_TIMES" || status=$?

echo "CI timed on cores $cores ($(taskset -c "$cores" nproc) of them), commit $commit"
awk '
  { wall[NR] = $2; cpu[NR] = $3 + $4; name[NR] = $1 }
  END {
    printf "%-26s %9s %9s\n", "phase", "wall s", "cpu s"
    for (i = 1; i <= NR; i++) {
      if (name[i] == "whole") { whole = i; continue }
      printf "%-26s %9.0f %9.0f\n", name[i], wall[i], cpu[i]
      sw += wall[i]; sc += cpu[i]
    }
    printf "%-26s %9.0f %9.0f\n", "phases together", sw, sc
    if (whole)
      printf "%-26s %9.0f %9.0f   (%.1f min wall, %.1f min cpu)\n", ".ci/run in all",
        wall[whole], cpu[whole], wall[whole] / 60, cpu[whole] / 60
  }' "$KARVO_CI_TIMES"
grep -E "tests passed|tests failed" "$log" || true
if [ "$status" -ne 0 ]; then
  echo ".ci/run failed (exit $status); the end of its log:"
  tail -n 40 "$log"
fi
if [ "$keep" -eq 0 ]; then
  rm -rf "$work/karvo"
fi
echo "log: $log"
exit "$status"
