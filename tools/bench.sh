#!/usr/bin/env bash
# Runs the benchmarks of a build; each prints its table of ratios against its baseline at the end.
# Then times the headless export of a million-cell map in two large modes and checks that the
# export holds little more than its map surface in memory (GNU time reports the peak resident set
# size; bash's own cannot).
set -euo pipefail
build=${1:-build}
# A second per benchmark gives the large render modes, at a few renders a second, five or more.
"$build/vellum_bench" --benchmark_min_time=1 "${@:2}"
# The window: compose and paint, peak memory, start-up; offscreen, with an application object.
"$build/vellum_ui_bench" --benchmark_min_time=1 "${@:2}"

work=$(mktemp -d /tmp/vellum-export-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/mapgen" --size 1000x1000 --pattern random --seed 5 "$work/random.map"

# Surface bytes per mode for a 1000 x 1000 grid, from the mode's cell and extra sizes.
surface_bytes() {
    case $1 in
    8) echo $(((16 * 1000 + 16) * (8 * 1000 + 16) * 4)) ;;
    12) echo $(((12 * 1000 + 4) * (12 * 1000 + 4) * 4)) ;;
    esac
}

echo
printf '%-34s %9s %12s %14s  %s\n' "export 1000x1000" "wall s" "max RSS MB" "limit MB" ""
status=0
for mode in 12 8; do
    log="$work/time-$mode.txt"
    if ! /usr/bin/time -v -o "$log" "$build/vellum" --export "$work/out-$mode.png" --mode "$mode" \
        "$work/random.map" >/dev/null; then
        echo "export in mode $mode failed" >&2
        status=1
        continue
    fi
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {
        n = split($2, t, ":"); s = 0
        for (i = 1; i <= n; ++i) s = s * 60 + t[i]
        printf "%.2f", s }' "$log")
    rss_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
    rss_mb=$(awk -v k="$rss_kb" 'BEGIN {printf "%.1f", k / 1024}')
    bytes=$(surface_bytes "$mode")
    if [ "$mode" = 12 ]; then
        # The surface itself plus 15 % and 100 MB for the PNG encoder, the grid and the runtime.
        limit_mb=$(awk -v b="$bytes" 'BEGIN {printf "%.1f", b * 1.15 / 1048576 + 100}')
        verdict=$(awk -v r="$rss_mb" -v l="$limit_mb" 'BEGIN {print r <= l ? "ok" : "OVER"}')
    else
        limit_mb="-"
        verdict="(surface $(awk -v b="$bytes" 'BEGIN {printf "%.1f", b / 1048576}') MB)"
    fi
    printf '%-34s %9s %12s %14s  %s\n' "--export --mode $mode" "$wall" "$rss_mb" "$limit_mb" \
        "$verdict"
done
exit $status
