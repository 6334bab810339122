#!/usr/bin/env bash
# Sets up, builds and starts Karvo30 from build/bin. On the first run it also performs
# the installation step: the control libraries registered (build/bin/ComRegistry.ini) and
# the main database build/bin/Server/server.yex with its first administrator, whose
# initial password is taken from KARVO_ADMIN_PASSWORD or asked for.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
bin="$top/build/bin"
if [ ! -f "$bin/Server/server.yex" ] || [ ! -f "$bin/ComRegistry.ini" ]; then
  "$bin/karvo-install" "$bin"
fi
exec "$bin/Karvo30" "$@"
