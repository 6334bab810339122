#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info; in CI, where
# nothing reads it, Release without). With --sanitize: into build-sanitize/, with
# AddressSanitizer and UndefinedBehaviorSanitizer (see scripts/sanitizers.sh).
# The folder is configured again whenever these options differ from its last ones.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
source "$top/scripts/timed.sh"
"$top/scripts/setup.sh"
dir=build
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  # Clang builds the sanitized suite in about two thirds of GCC's time, and a second
  # compiler's warnings come with it; the program itself is built by GCC.
  options+=(-DKARVO_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  # The build runs the test executables to list their cases.
  source "$top/scripts/sanitizers.sh"
elif [ "${CI:-}" = true ]; then
  options=(-G Ninja -DCMAKE_BUILD_TYPE=Release)
fi
# In CI a compiler warning in our code fails the build.
if [ "${CI:-}" = true ]; then
  options+=(-DKARVO_WERROR=ON)
fi
stamp="$dir/karvo-build-options"
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${options[*]}" ]; then
  # Configured afresh (another compiler cannot be set on a configured folder); what
  # was built stays and is built again only where its command changed.
  timed "$dir:configure" cmake --fresh -S . -B "$dir" "${options[@]}"
  echo "${options[*]}" >"$stamp"
fi
timed "$dir:build" cmake --build "$dir" -j "$(nproc)"
