#!/usr/bin/env bash
# Runs the benchmarks of a build; each prints its table of ratios against its baseline at the end.
set -euo pipefail
build=${1:-build}
"$build/vellum_bench" --benchmark_min_time=0.5 "${@:2}"
