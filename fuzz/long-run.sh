#!/usr/bin/env bash
# The long fuzzing run (not part of ./test): each target for SECONDS (default 300), one after
# another. A crash does not end a target's run: its input is kept in fuzz/corpus/<target>/ as
# finding-<sha1> (so ./test's short runs replay it) and fuzzing goes on for the time left. Ends
# with each target's executions and findings; status 1 when anything was found.
#   fuzz/long-run.sh [SECONDS] [script|particles|settings|picture ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true
source scripts/fuzz-setup.sh "$@"
summary=()
found_any=0
for target in "${targets[@]}"; do
  work="build-fuzz/long/$target"
  findings="build-fuzz/long/$target-findings"
  mkdir -p "$work" "$findings"
  # Seeded with the kept corpus but not its findings, which would stop it at once.
  find "fuzz/corpus/$target" -maxdepth 1 -type f ! -name 'finding-*' -exec cp {} "$work/" \;
  log="build-fuzz/long/$target.log"
  : >"$log"
  end=$(( $(date +%s) + seconds ))
  executions=0
  found=0
  while [ "$(date +%s)" -lt "$end" ]; do
    left=$(( end - $(date +%s) ))
    status=0
    "build-fuzz/fuzz/${binary[$target]}" "$work" -max_total_time="$left" -max_len=65536 \
      -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$findings/" >"$log.pass" 2>&1 || status=$?
    runs=$(grep -E '^stat::number_of_executed_units' "$log.pass" | awk '{print $2}')
    executions=$(( executions + ${runs:-0} ))
    cat "$log.pass" >>"$log"
    [ "$status" -eq 0 ] && break
    for input in "$findings"/*; do
      [ -f "$input" ] || continue
      name="finding-$(sha1sum "$input" | cut -c1-16)"
      cp "$input" "fuzz/corpus/$target/$name"
      rm "$input"
      found=$(( found + 1 ))
      echo "$target: kept fuzz/corpus/$target/$name"
    done
  done
  [ "$found" -eq 0 ] || found_any=1
  summary+=("$target: $executions executions in ${seconds}s, $found findings")
done
printf '%s\n' "${summary[@]}"
exit "$found_any"
