#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang, makes their seed corpora and runs every
# target (or the named ones) for SECONDS each, all at once, one core each.
# Prints executions (in all and a second), coverage and findings per target;
# fails on any finding.
#   fuzz/run.sh SECONDS [TARGET...]
# BUILD (default build) is the plain build that gives the level tool and the
# game folder; FUZZ_BUILD (default build-fuzz) the instrumented one. A
# target's corpus grows in FUZZ_BUILD/corpus/TARGET and is kept between runs;
# its log is FUZZ_BUILD/logs/TARGET.log, any crash file FUZZ_BUILD/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
build=${BUILD:-build}
fuzz_build=${FUZZ_BUILD:-build-fuzz}
mkdir -p "$fuzz_build"
fuzz_build=$(cd "$fuzz_build" && pwd)  # the picture target works in a folder of its own
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(tokens_fuzz video_settings_fuzz key_bindings_fuzz level_file_fuzz
                                     picture_fuzz level_play_fuzz level_text_fuzz sound_settings_fuzz
                                     sound_file_fuzz pad_settings_fuzz level_link_fuzz sound_source_fuzz window_scale_fuzz
                                     run_file_fuzz progress_fuzz)

scripts/ensure_packages.sh --for fuzz
# Quiet builds that still show why when one fails.
quietly() { "$@" >"$fuzz_build/build.log" 2>&1 || { tail -n 30 "$fuzz_build/build.log"; exit 1; }; }
quietly cmake -S . -B "$build"
quietly cmake --build "$build" -j "$(nproc)" --target ledgeshot-level game_pictures default_level game_sounds
quietly cmake -S . -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DLEDGESHOT_FUZZ=ON \
    -DLEDGESHOT_TESTS=OFF -DLEDGESHOT_BENCH=OFF
quietly cmake --build "$fuzz_build" -j "$(nproc)" --target fuzz_targets

seeds=$fuzz_build/seeds
fuzz/make_corpus.sh "$build" "$seeds"
mkdir -p "$fuzz_build/corpus" "$fuzz_build/logs" "$fuzz_build/findings"
# Scratch files in memory where there is some: a file on disk costs more than most runs.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export LEDGESHOT_GAME_DIR=$(cd "$build/game" && pwd)
# A request too large to satisfy gives null, as the C library's own allocator
# does: SDL checks every allocation, so only a mishandled null is a finding.
export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

pids=()
for target in "${targets[@]}"; do
    mkdir -p "$fuzz_build/corpus/$target"
    "$fuzz_build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=60 \
        -artifact_prefix="$fuzz_build/findings/$target-" \
        "$fuzz_build/corpus/$target" "$seeds/$target" >"$fuzz_build/logs/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
printf '%-20s %12s %8s %8s %8s %8s  %s\n' target executions exec/s cov ft corpus result
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log=$fuzz_build/logs/$target.log
    result=ok
    wait "${pids[$i]}" || { result="FAILED (see $log)"; failed=1; }
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    read -r cov ft corpus < <(sed -n 's/.*cov: \([0-9]*\) ft: \([0-9]*\) corp: \([0-9]*\).*/\1 \2 \3/p' "$log" | tail -n 1) || true
    printf '%-20s %12s %8s %8s %8s %8s  %s\n' "$target" "${runs:-?}" "${per_second:-?}" "${cov:-?}" "${ft:-?}" \
        "${corpus:-?}" "$result"
done
for pid in "${pids[@]}"; do  # only this run's: another may be under way
    rm -rf "${TMPDIR:-/tmp}"/ledgeshot-fuzz-*-"$pid"
done
exit $failed
