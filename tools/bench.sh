#!/usr/bin/env bash
# Runs the benchmarks of a build, then times the headless export of a million-cell map in two
# large modes as whole processes (proctime, the build's stopwatch: wall time and peak resident
# set size from start to end), and ends with one table of every target and what it measured.
#
# The benchmark programs write their targets and their runs' times and counters to one file
# (VELLUM_BENCH_TABLE); the export targets take the surface's size and one thread's memset of it
# from the runs of BM_MemsetSurface, so no surface formula is copied here.
set -euo pipefail
build=${1:-build}

work=$(mktemp -d /tmp/vellum-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
export VELLUM_BENCH_TABLE="$work/table.tsv"
: >"$VELLUM_BENCH_TABLE"

# A second per benchmark gives the large render modes, at tens of renders a second, plenty.
"$build/vellum_bench" --benchmark_min_time=1 "${@:2}"
# The window: peak memory (first, while the process is small), mode switches, compose and
# paint, start-up; offscreen, with an application object.
"$build/vellum_ui_bench" --benchmark_min_time=1 "${@:2}"

# A value recorded for a benchmark run: its seconds per iteration, or a counter's value.
run_value() { # benchmark name, "seconds" or counter name
    awk -F'\t' -v name="$1" -v key="$2" '$1 == "run" && $2 == name {
        if (key == "seconds") { print $3; exit }
        for (i = 4; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) { print kv[2]; exit } }
    }' "$VELLUM_BENCH_TABLE"
}

target() { # title, value, limit (0: none), unit
    printf 'target\t%s\t%s\t%s\t%s\n' "$@" >>"$VELLUM_BENCH_TABLE"
}

"$build/mapgen" --size 1000x1000 --pattern random --seed 5 "$work/random.map"
# What the PNG writer made of this map when it still wrote a whole picture held in memory.
declare -A previous_size=([12]=1975898 [8]=13609601)
status=0
# Five runs each: the machine is shared, so the median wall time and the largest peak count.
runs=5
for mode in 12 8; do
    walls=()
    rss_kb=0
    for run in $(seq "$runs"); do
        log="$work/time-$mode-$run.txt"
        rm -f "$work/out-$mode.png"
        if ! "$build/proctime" "$log" -- "$build/vellum" --export "$work/out-$mode.png" \
            --mode "$mode" "$work/random.map" >/dev/null; then
            echo "export in mode $mode failed" >&2
            status=1
            continue 2
        fi
        read -r seconds peak_kb <"$log"
        walls+=("$seconds")
        rss_kb=$(awk -v a="$rss_kb" -v b="$peak_kb" 'BEGIN { print (b > a ? b : a) }')
    done
    wall=$(printf '%s\n' "${walls[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    memset=$(run_value "BM_MemsetSurface/mode:$mode" seconds)
    bytes=$(run_value "BM_MemsetSurface/mode:$mode" surface_bytes)
    if [ -z "$memset" ] || [ -z "$bytes" ]; then
        echo "no memset of the mode $mode surface in this run: export ratios left out" >&2
        continue
    fi
    target "export 1000x1000 random, mode $mode, whole process / memset of the picture" \
        "$(awk -v w="$wall" -v m="$memset" 'BEGIN {printf "%.3f", w / m}')" 3 x
    # The picture is drawn band by band: its size does not count.
    target "export peak memory, mode $mode" \
        "$(awk -v k="$rss_kb" 'BEGIN {printf "%.1f", k / 1024}')" 160 MB
    target "export file size, mode $mode (limit: the writer's before it drew in bands)" \
        "$(stat -c %s "$work/out-$mode.png")" "${previous_size[$mode]}" bytes
    printf 'export mode %s: %s s, the median of %s\n' "$mode" "$wall" "${walls[*]}"
    printf '  %s MB of surface, %s bytes of PNG\n' \
        "$(awk -v b="$bytes" 'BEGIN {printf "%.1f", b / 1048576}')" \
        "$(stat -c %s "$work/out-$mode.png")"
done

echo
awk -F'\t' '$1 == "target" {
    if ($4 > 0) {
        verdict = $3 <= $4 ? "ok" : "OVER"
        printf "%-76s %10.2f %-2s %9.2f %-2s %s\n", $2, $3, $5, $4, $5, verdict
    } else {
        printf "%-76s %10.2f %-2s %12s\n", $2, $3, $5, "-"
    }
}
BEGIN { printf "%-76s %13s %12s\n", "target", "measured", "limit" }' "$VELLUM_BENCH_TABLE"
if awk -F'\t' '$1 == "target" && $4 > 0 && $3 > $4 { over = 1 } END { exit !over }' \
    "$VELLUM_BENCH_TABLE"; then
    echo "some targets are not met" >&2
fi
exit $status
