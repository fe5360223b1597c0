#!/usr/bin/env bash
# The hostile-server soak: the random player plays every mode against a server that spoils its replies (cut short,
# lengthened, bloated, nested deep, values of the wrong type, stalled, never ending, refused, hanging, rubbish), seed
# after seed, for MINUTES. The game must never crash or freeze, keep each frame's main-thread CPU time within a quarter
# of a second and its memory within its bound, and play offline at the next launch on the same folder. Build first
# (cmake --build build), then:
#   tools/soak.sh MINUTES [BUILD_DIR] [PARALLEL]
# Prints a line per run and a summary, and exits non-zero when a run found a fault. Every finding (seed, mode,
# misdeeds done, the fault, a command that replays it) is kept in OUT/findings.jsonl beside the run's log.
# Environment: KLONDIKE_SOAK_MISDEEDS (default all, or names separated by commas), SOAK_ACTIONS (per run, default
# 300), SOAK_FIRST_SEED (default from the clock), SOAK_OUT (default BUILD_DIR/soak-DATE-TIME).
set -u

minutes=${1:?minutes to run}
build=$(cd "${2:-build}" && pwd) || exit 2
parallel=${3:-4}
misdeeds=${KLONDIKE_SOAK_MISDEEDS:-all}
actions=${SOAK_ACTIONS:-300}
seed=${SOAK_FIRST_SEED:-$(($(date +%s) % 1000000 * 4))}
out=${SOAK_OUT:-$build/soak-$(date +%Y%m%d-%H%M%S)}
# A run that outlasts this has hung the test itself, which is a finding too.
longest_run=900

modes=(Normal Daily Journey Strip)
mkdir -p "$out"
: >"$out/runs.jsonl"
stop_at=$(($(date +%s) + minutes * 60))

one_run() {
    local seed=$1 mode=$2 log="$out/seed$1-$2.log" report="$out/seed$1-$2.json"
    KLONDIKE_SOAK_SEED=$seed KLONDIKE_SOAK_ACTIONS=$actions KLONDIKE_SOAK_MISDEEDS=$misdeeds \
        KLONDIKE_SOAK_REPORT=$report timeout -k 10 $longest_run nice -n 10 "$build/game_tests" \
        --gtest_filter="Soak/HostileSoak.*/$mode" >"$log" 2>&1
    local code=$?
    if [[ ! -s $report ]]; then
        # The test itself ended before it could write its record.
        printf '{"seed":%d,"mode":"%s","misdeedsOn":"%s","fault":"the test ended with code %d before its record",%s}\n' \
            "$seed" "$mode" "$misdeeds" "$code" '"line":"soak seed '"$seed $mode"': FAULT the test itself ended"' \
            >"$report"
    fi
    python3 -c 'import json, sys; print(json.loads(open(sys.argv[1]).readline())["line"])' "$report"
    [[ $code -eq 0 ]] && rm -f "$log"
    if [[ $code -ne 0 ]]; then
        python3 -c 'import sys; print(open(sys.argv[1]).read().replace("BUILD/", sys.argv[2] + "/"), end="")' \
            "$report" "$build" >>"$out/findings.jsonl"
    fi
    cat "$report" >>"$out/runs.jsonl"
    rm -f "$report"
}

echo "soak for $minutes min, $parallel in parallel, $actions actions a run, misdeeds $misdeeds, first seed $seed, in $out"
started=$(date +%s)
while (($(date +%s) < stop_at)); do
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
    (($(date +%s) < stop_at)) || break
    one_run "$seed" "${modes[seed % 4]}" &
    seed=$((seed + 1))
done
wait

python3 - "$out" "$(($(date +%s) - started))" <<'EOF'
import collections, json, sys
out, seconds = sys.argv[1], int(sys.argv[2])
runs = [json.loads(line) for line in open(f"{out}/runs.jsonl") if line.strip()]
found = [run for run in runs if run.get("fault")]
done = collections.Counter()
for run in runs:
    done.update(run.get("misdeedsDone", {}))
peak = max((run.get("peakMegabytes", 0) for run in runs), default=0)
worst = max((run.get("worstFrameCpuSeconds", 0) for run in runs), default=0)
print(f"summary: {len(runs)} runs in {seconds} s, {sum(run.get('actions', 0) for run in runs)} actions, "
      f"{len(found)} with a fault; peak {peak:.0f} MB, worst frame {worst:.3f} s")
print("misdeeds done: " + " ".join(f"{name}:{count}" for name, count in sorted(done.items())))
kinds = collections.Counter()
for run in found:
    fault = run["fault"]
    kinds["crash" if "ended with code" in fault else "memory" if "memory reached" in fault
          else "frame CPU" if "main thread's CPU" in fault else "freeze" if "no reply for" in fault
          else "offline launch" if "offline launch" in fault else "other"] += 1
if found:
    print("faults by kind: " + ", ".join(f"{kind} {count}" for kind, count in kinds.most_common()))
    print(f"findings, each with its seed, mode, misdeeds, fault and replay command: {out}/findings.jsonl")
EOF
[[ ! -s $out/findings.jsonl ]]
