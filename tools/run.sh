#!/usr/bin/env bash
# Starts the program on the example map; without a display, exports the example instead.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
example="$top/examples/terrain.map"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/vellum" "$example"
fi
"$build/vellum" --export "$build/example.png" "$example"
echo "No display to open a window on: exported the example map to $build/example.png instead."
