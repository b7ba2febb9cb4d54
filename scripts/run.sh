#!/usr/bin/env bash
# Installs what is missing, builds the editor (only the editor: no tests or
# benchmarks) and starts it with the given files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" tqxedit
exec "$root/build/tqxedit" "$@"
