#!/usr/bin/env bash
# Plays the demo round headless, seed 3, with the game run by COMMAND (the binary, or qemu
# and the binary) and the assets of build/Resources (YOLKFIELD_RESOURCES elsewhere), into a
# fresh OUT: its shots in OUT/shots, its trace in OUT/trace.jsonl, its data in OUT/data.
# Two builds drew the same when their shots and traces are equal byte for byte.
#   scripts/play-demo.sh OUT COMMAND...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
shift
rm -rf "$out"
mkdir -p "$out/shots"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
YOLKFIELD_RESOURCES="${YOLKFIELD_RESOURCES:-$root/build/Resources}" "$@" --headless --seed 3 \
  --script "$root/shell/demo.script" --shots "$out/shots" --trace "$out/trace.jsonl" \
  --data "$out/data" >"$out/output.txt" 2>&1
