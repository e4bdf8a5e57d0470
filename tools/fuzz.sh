#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build-fuzz and runs each for FUZZ_SECONDS seconds
# (default 60) on a scratch copy of its seed corpus, so the committed seeds stay as they are.
# Crash inputs go to build-fuzz/artifacts/. Prints the executions of every target and exits
# non-zero when any target crashed, broke an invariant, timed out or leaked.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
seconds=${FUZZ_SECONDS:-60}
targets=(map_reader_fuzzer ini_fuzzer palette_render_fuzzer path_fuzzer hex_fuzzer
    dialog_template_fuzzer file_layer_fuzzer command_line_fuzzer deflate_fuzzer)

cmake -S "$top/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

artifacts="$build/artifacts"
mkdir -p "$artifacts"
# Scratch files on a memory file system where there is one: the INI target saves every input,
# and a save waits for the disk.
scratch=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
work=$(mktemp -d "$scratch/vellum-fuzz-run-XXXXXX")
trap 'rm -rf "$work"' EXIT

status=0
summary=()
for target in "${targets[@]}"; do
    corpus="$work/$target"
    mkdir -p "$corpus"
    if [ -d "$top/fuzz/corpus/$target" ]; then
        cp -R "$top/fuzz/corpus/$target/." "$corpus/"
    fi
    log="$work/$target.log"
    echo "== $target: ${seconds}s"
    rc=0
    # A unit running for 25 s is a hang; the run itself is capped well above its own limit. The
    # targets' scratch files go under $work, so that a crashed target leaves none behind.
    mkdir -p "$work/tmp"
    TMPDIR="$work/tmp" timeout --kill-after=30 $((seconds + 120)) "$build/$target" \
        -max_total_time="$seconds" -print_final_stats=1 -timeout=25 \
        -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1 || rc=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    result=ok
    if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:' \
        "$log"; then
        result="FAILED (exit $rc)"
        status=1
        # The reason and the reproducer are the interesting part of a failed run.
        grep -E 'invariant violated|ERROR:|runtime error:|SUMMARY:|Test unit written' "$log" |
            head -n 20 >&2 || true
    fi
    summary+=("$(printf '%-24s %12s executions  %s' "$target" "${executions:-?}" "$result")")
done

echo
printf '%s\n' "${summary[@]}"
exit "$status"
