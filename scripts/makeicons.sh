#!/usr/bin/env bash
# Rebuilds the icon sets in resources/icons/ from scripts/makeicons.cpp.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$tmp/makeicons" "$root/scripts/makeicons.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)
rm -rf "$root/resources/icons/102" "$root/resources/icons/103"
QT_QPA_PLATFORM=offscreen "$tmp/makeicons" "$root/resources/icons"
