#!/usr/bin/env bash
# The random player's long run: every device plan and mode, seed after seed, in parallel low-priority processes,
# until the planned actions are done or the time is up. Build the sanitize preset first, then:
#   tests/play/random_player_long.sh BUILD_DIR OUT_DIR [ACTIONS_PER_RUN] [PARALLEL] [STOP_AT] [FIRST_SEED] [TOTAL]
# STOP_AT is a time of day (date -d) after which no new run starts. Each run's log is kept in OUT_DIR, and the
# totals are printed at the end and written to OUT_DIR/summary.txt.
set -u

build=${1:?build folder}
out=${2:?output folder}
actions=${3:-2000}
parallel=${4:-6}
stop_at=$(date -d "${5:-tomorrow}" +%s)
first_seed=${6:-2}
total=${7:-1000000}

mkdir -p "$out/traces"
cases=(Plan0Normal Plan0Daily Plan0Journey Plan0Strip Plan1Normal Plan1Daily Plan1Journey Plan1Strip
       Plan2Normal Plan2Daily Plan2Journey Plan2Strip Plan3Normal Plan3Daily Plan3Journey Plan3Strip)
runs=$(((total + actions - 1) / actions))

one_run() {
    local seed=$1 name=$2
    if (($(date +%s) >= stop_at)); then return 0; fi
    local log="$out/seed$seed-$name.log"
    KLONDIKE_PLAY_SEED=$seed KLONDIKE_PLAY_ACTIONS=$actions KLONDIKE_PLAY_TRACE="$out/traces" \
        nice -n 19 "$build/game_tests" --gtest_filter="EveryPlanAndMode/RandomPlay.*/$name" >"$log" 2>&1
    echo "exit $?" >>"$log"
}
export -f one_run
export out actions stop_at build

started=$(date +%s)
for ((run = 0; run < runs; ++run)); do
    echo "$((first_seed + run / ${#cases[@]})) ${cases[run % ${#cases[@]}]}"
done | xargs -P "$parallel" -L 1 bash -c 'one_run "$@"' _

{
    echo "wall time: $(($(date +%s) - started)) s, $parallel in parallel, $actions actions a run"
    grep -h '^seed [0-9]*:' "$out"/*.log | awk '{runs++; actions += $3; launches += $5; reopened += $7}
        END {print runs " runs, " actions " actions, " launches " launches, " reopened " reopened"}'
    echo "passed: $(grep -l '^\[  PASSED  \] 1 test' "$out"/*.log | wc -l)"
    echo "failed: $(grep -L '^\[  PASSED  \] 1 test' "$out"/*.log | wc -l)"
    grep -L '^exit 0$' "$out"/*.log | sed 's/^/ended badly: /'
    grep -l 'LeakSanitizer\|AddressSanitizer\|runtime error' "$out"/*.log | sed 's/^/sanitizer report: /'
    grep -h -A2 'Failure' "$out"/*.log | head -40
} | tee "$out/summary.txt"
