# Sourced by build.sh and test.sh. `timed NAME command...` runs the command; when
# KARVO_CI_TIMES names a file (scripts/ci-time.sh sets it), it also appends a line
# "NAME wall user system" there, in seconds, the command's children included.
timed() {
  local name=$1
  shift
  if [ -z "${KARVO_CI_TIMES:-}" ]; then
    "$@"
    return
  fi
  local TIMEFORMAT="$name %R %U %S"
  { time "$@" 2>&3 3>&-; } 3>&2 2>>"$KARVO_CI_TIMES"
}
