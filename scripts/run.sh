#!/usr/bin/env bash
# Installs what is missing, builds the editor (only the editor: no tests or
# benchmarks) and starts it with the given files. TQX_JOBS sets the build
# jobs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" tqxedit
exec "$root/build/tqxedit" "$@"
