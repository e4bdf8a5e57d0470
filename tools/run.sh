#!/usr/bin/env bash
# Runs the program on the example map.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
"$build/vellum" --info "$top/examples/terrain.map"
