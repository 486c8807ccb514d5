#!/usr/bin/env bash
# Peak memory of whole headless demo rounds: one round with its shots, and one, two, five and
# ten rounds back to back without them. The figures must stay flat from one round to ten.
# Each line is the median of RUNS runs (default 3), with the lowest and highest.
#   [RUNS=N] bench/round-memory.sh [BINARY [ARGS...]]   (default: build/yolkfield)
set -euo pipefail
cd "$(dirname "$0")/.."
binary="$(realpath "${1:-build/yolkfield}")"
shift || true
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
python3 - shell/demo.script "$work" <<'PY'
import sys
demo = open(sys.argv[1]).read()
play, nxt = "tap 320 200\n", "tap 574 894\n"
start = demo.index("\n", demo.index(play) + len(play)) + 1
end = demo.index(nxt) + len(nxt)
round_ = demo[start:end]
# From home, step one starts after play's wobble; after next it starts at once.
from_next = "wait 0.8\n" + round_[round_.index("wait 4.0"):]
for rounds in (1, 2, 5, 10):
    script = demo[:start] + "wait 0.2\n" + round_ + from_next * (rounds - 1) + "wait 1\n"
    lines = [l for l in script.splitlines() if not l.startswith("shot ")]
    open(f"{sys.argv[2]}/rounds-{rounds}.script", "w").write("\n".join(lines) + "\n")
PY
run() {
  local name="$1" script="$2"
  shift 2
  local peaks=() walls=()
  for _ in $(seq "${RUNS:-3}"); do
    rm -rf "$work/data"
    (cd "$work" && /usr/bin/time -f '%M %e' -o "$work/time.txt" \
      "$binary" --headless --seed 1 --data "$work/data" --script "$script" "$@" \
      >/dev/null 2>&1)
    read -r peak wall <"$work/time.txt"
    peaks+=("$peak")
    walls+=("$wall")
  done
  mapfile -t peaks < <(printf '%s\n' "${peaks[@]}" | sort -n)
  mapfile -t walls < <(printf '%s\n' "${walls[@]}" | sort -n)
  local middle=$((${#peaks[@]} / 2))
  printf '%-22s peak RSS %7s kB (%s-%s), %6s s wall\n' "$name" "${peaks[$middle]}" \
    "${peaks[0]}" "${peaks[-1]}" "${walls[$middle]}"
}
run "demo round, shots" "$PWD/shell/demo.script" "$@"
for rounds in 1 2 5 10; do run "$rounds round(s)" "$work/rounds-$rounds.script" "$@"; done
