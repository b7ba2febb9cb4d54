#!/usr/bin/env bash
# Builds and runs the benchmarks that compare the editor with the plain Qt
# program, each twice: offscreen and on an X display (Xvfb, through
# onxvfb.sh), where users' programs draw. Names given as arguments run only
# those (e.g. bash scripts/bench.sh bench_findnext).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
benches=("$@")
[ ${#benches[@]} -gt 0 ] || benches=(bench_findnext bench_replaceall bench_typing bench_closememory
                                     bench_longlineidle bench_endtoend)
bash "$root/scripts/setup.sh" "${benches[@]}"
for b in "${benches[@]}"; do
  echo "== $b, offscreen"
  QT_QPA_PLATFORM=offscreen "$root/build/bench/$b"
  echo "== $b, on an X display"
  QT_QPA_PLATFORM=xcb "$root/scripts/onxvfb.sh" "$root/build/bench/$b"
done
