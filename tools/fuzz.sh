#!/usr/bin/env bash
# Builds the fuzz targets (the preset fuzz) and runs every one of them for SECONDS (default 600), about one per two
# cores side by side. Each finding is copied into tests/fuzz/DOOR/ under libFuzzer's name, which starts with its kind
# (crash-, timeout-, oom-, leak-). Exits 1 when anything was found.
#
# A door is tests/fuzz/DOOR_fuzz.cpp. Its seed corpus, build/fuzz/corpus/DOOR/, holds the files of tests/fuzz/DOOR/
# (not those of pending/) and whatever tests/fuzz/DOOR_seeds.py DATA OUT writes from the built content.
# KLONDIKE_FUZZ_JOBS sets how many targets run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: tools/fuzz.sh [SECONDS]" >&2; exit 2; }
jobs=${KLONDIKE_FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
tools/install_packages.sh

build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build "$build" --target fuzz-targets --parallel "$jobs"

doors=()
for source in tests/fuzz/*_fuzz.cpp; do
    door=$(basename "$source" _fuzz.cpp)
    doors+=("$door")
    corpus=$build/corpus/$door
    mkdir -p "$corpus" "$build/findings/$door" "tests/fuzz/$door"
    rm -f "$build/findings/$door"/*
    find "tests/fuzz/$door" -maxdepth 1 -type f -exec cp -t "$corpus" {} +
    if [ -f "tests/fuzz/${door}_seeds.py" ]; then
        python3 -B "tests/fuzz/${door}_seeds.py" "$build/data" "$corpus"
    fi
done

# The last progress line of a door's log, as "executions coverage features corpus".
progress() {
    local log=$build/logs/$1.log line
    line=$(grep -aE '^#[0-9]+' "$log" 2>/dev/null | tail -n 1 || true)
    local execs cov ft corp
    execs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$line")
    cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$line")
    ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$line")
    corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$line")
    echo "${execs:-0} ${cov:-0} ${ft:-0} ${corp:-0}"
}

report() {
    local door=$1 execs cov ft corp found
    read -r execs cov ft corp <<<"$(progress "$door")"
    found=$(find "$build/findings/$door" -type f -regex '.*/\(crash\|timeout\|oom\|leak\)-.*' | wc -l)
    printf '%-14s executions %10s  coverage %6s  features %7s  corpus %6s  findings %s\n' \
        "$door" "$execs" "$cov" "$ft" "$corp" "$found"
}

mkdir -p "$build/logs"
run() {
    local door=$1
    # Fork mode goes on after a finding, so that one run finds more than the first.
    "$build/fuzz-$door" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=1 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$door/" "$build/corpus/$door" >"$build/logs/$door.log" 2>&1 || true
}

echo "Fuzzing ${#doors[@]} doors for ${seconds}s each, $jobs at a time; logs in $build/logs/"
pending=("${doors[@]}")
running=()
started=$(date +%s)
interval=$(( seconds / 6 > 10 ? seconds / 6 : 10 ))
next=$(( started + interval ))
while [ ${#pending[@]} -gt 0 ] || [ ${#running[@]} -gt 0 ]; do
    still=()
    for entry in "${running[@]}"; do
        if kill -0 "${entry%%:*}" 2>/dev/null; then still+=("$entry"); else
            wait "${entry%%:*}" || true
            echo "done: $(report "${entry#*:}")"
        fi
    done
    running=("${still[@]}")
    while [ ${#pending[@]} -gt 0 ] && [ ${#running[@]} -lt "$jobs" ]; do
        run "${pending[0]}" &
        running+=("$!:${pending[0]}")
        pending=("${pending[@]:1}")
    done
    if [ "$(date +%s)" -ge "$next" ]; then
        for entry in "${running[@]}"; do echo "$(( $(date +%s) - started ))s: $(report "${entry#*:}")"; done
        next=$(( next + interval ))
    fi
    sleep 1
done

echo
echo "Summary after $(( $(date +%s) - started ))s:"
total=0
for door in "${doors[@]}"; do
    report "$door"
    for finding in "$build/findings/$door"/{crash,timeout,oom,leak}-*; do
        [ -f "$finding" ] || continue
        cp "$finding" "tests/fuzz/$door/"
        echo "  found tests/fuzz/$door/$(basename "$finding")"
        total=$(( total + 1 ))
    done
done
echo "$total findings"
[ "$total" -eq 0 ]
