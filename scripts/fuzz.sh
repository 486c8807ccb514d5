#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address + undefined sanitizers) and runs each on its
# corpus for SECONDS (default 5). New inputs go to build-fuzz/corpus/, crashes to build-fuzz/findings/;
# keep a finding's input in fuzz/corpus/<target>/ once it is fixed.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 600 picture
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true
source scripts/fuzz-setup.sh "$@"
mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  work="build-fuzz/corpus/$target"
  mkdir -p "$work"
  echo "fuzzing $target for ${seconds}s"
  status=0
  "build-fuzz/fuzz/${binary[$target]}" "$work" "fuzz/corpus/$target" -max_total_time="$seconds" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target-" >"build-fuzz/$target.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' "build-fuzz/$target.log" || true
  if [ "$status" -ne 0 ]; then
    echo "fuzzer $target found a fault (status $status): build-fuzz/$target.log, input in build-fuzz/findings/"
    exit 1
  fi
done
