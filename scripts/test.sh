#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (headless, but the
# display tests each on an Xvfb server of its own): first the ordinary build
# (./build), then a Debug build with the address and undefined-behaviour
# sanitizers (./build-asan), where any sanitizer report fails the test that
# raised it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${TQX_JOBS:-$(nproc)}"   # TQX_JOBS: build and test jobs (default: all cores)
bash "$root/scripts/setup.sh"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs")

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DTQX_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$sanitize" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$root/build-asan" --parallel "$jobs"
# Leaks inside Qt's and the system's libraries (font and platform plug-in
# caches kept until exit) are suppressed by name in lsan.supp; our own code
# never is.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
(cd "$root/build-asan" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs")
