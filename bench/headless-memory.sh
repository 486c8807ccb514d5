#!/usr/bin/env bash
# Peak memory of headless runs of growing length: the figures must stay flat.
#   bench/headless-memory.sh [BINARY [ARGS...]]   (default: build/yolkfield)
# Prints the peak resident set size of `wait S` runs for S = 10, 100 and 400 game seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build/yolkfield}"
shift || true
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for seconds in 10 100 400; do
  printf 'wait %s\n' "$seconds" >"$work/wait.script"
  /usr/bin/time -f '%M %e' -o "$work/time.txt" \
    "$binary" --headless --seed 1 --data "$work/data" --script "$work/wait.script" "$@" \
    >/dev/null 2>&1
  read -r peak wall <"$work/time.txt"
  printf 'wait %4s s: peak RSS %7s kB, %6s s wall\n' "$seconds" "$peak" "$wall"
done
