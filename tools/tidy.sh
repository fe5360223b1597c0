#!/usr/bin/env bash
# Runs clang-tidy with the checks in .clang-tidy over our own sources, using the compile commands of a configured build
# folder (default: build). Prints the warnings and fails when there are any. Needs clang-tidy 16
# (Debian: apt-get install clang-tidy-16); older ones cannot read the standard library's ranges.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
jobs=${JOBS:-$(nproc)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy-16 -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option "^$root/(src|tools|tests)/" >"$log" 2>&1 || true
warnings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error):' | sort -u || true)
if [[ -n $warnings ]]; then
    echo "$warnings"
    echo "clang-tidy: $(wc -l <<<"$warnings") finding(s)"
    exit 1
fi
echo "clang-tidy: clean"
