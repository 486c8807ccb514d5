#!/usr/bin/env bash
# Start-up: wall time from launch to the first rasterised home frame (a shot, then quit),
# on two cores as a phone's busy CPU would give; the median and the spread of RUNS runs.
#   bench/startup.sh [BINARY [RUNS]]   (default: build/yolkfield, 15)
set -euo pipefail
cd "$(dirname "$0")/.."
binary="$(realpath "${1:-build/yolkfield}")"
runs="${2:-15}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
printf 'shot home.png\nquit\n' >"$work/first.script"
pin=()
command -v taskset >/dev/null && [ "$(nproc)" -ge 2 ] && pin=(taskset -c 0,1)
times=()
cpu=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  (cd "$work" && /usr/bin/time -f '%U %S' -o "$work/cpu.txt" "${pin[@]}" "$binary" --headless \
    --seed 1 --data "$work/data" --script "$work/first.script" >/dev/null 2>&1)
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
  read -r user system <"$work/cpu.txt"
  cpu+=("$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%d", (u + s) * 1000 }')")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( $# / 2 + 1 ))p"; }
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
# Processor time is the steadier figure on a busy machine; wall time is what a player waits.
printf 'first home frame: median %s ms wall (fastest %s, slowest %s), %s ms processor (%s runs)\n' \
  "$(median "${times[@]}")" "${sorted[0]}" "${sorted[$((runs - 1))]}" "$(median "${cpu[@]}")" "$runs"
