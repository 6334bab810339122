#!/usr/bin/env bash
# Sets up, builds and starts Karvo30 from build/bin, on its embedded default database.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "$top/build/bin/Karvo30" "$@"
