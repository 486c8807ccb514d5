#!/usr/bin/env bash
# shoot.sh BUILD_DIR OUT_DIR: plays the demo round headless with BUILD_DIR's game and assets on
# the three frames the look pictures use, the shots of each into OUT_DIR/WxH/. The scripts are
# this checkout's, so an older build plays the very same touches (every option used here is
# one the game has had since before the look pass).
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# frame and the demo round with its touches where that frame shows the screens
runs=(
  "640x960 $repo/shell/demo.script"
  "1080x1920 $repo/bench/screens/tall.script"
  "1536x2048 $repo/bench/screens/wide.script"
)

# Shots the demo does not take, each taken some seconds (whole frames) before one it takes,
# by splitting the wait that leads to that shot: every event stays on its frame, so the demo's
# own shots come out as without them. (demo shot, seconds earlier, extra shot)
extra_shots=(
  "step1-08-salt-and-piles.png 0.7 look-step1-salt-powder.png"
  "step3-02-fillings.png 0.45 look-step3-filling-flying.png"
  "eat-01-whole.png 2.4 look-eat-entering.png"
  "eat-03-finished.png 2.6 look-eat-celebrating.png"
)

with_extra_shots() {
  local row
  for row in "${extra_shots[@]}"; do printf "%s\n" "$row"; done |
    awk 'FNR == NR { early[$1] = $2; name[$1] = $3; next }
         $1 == "shot" && ($2 in early) && held ~ /^wait / {
           split(held, w, " ")
           printf "wait %.4f\nshot %s\nwait %.4f\n", w[2] - early[$2], name[$2], early[$2]
           have = 0
         }
         { if (have) print held; held = $0; have = 1 }
         END { if (have) print held }' - "$1"
}

pids=()
for run in "${runs[@]}"; do
  read -r frame script <<<"$run"
  dir="$out/$frame"
  rm -rf "$dir"
  mkdir -p "$dir/data"
  with_extra_shots "$script" >"$dir/data/round.script"
  # A fixed date and seed: the daily reset and the random landing points come out the same
  # on every run.
  (cd "$dir" && "$build/yolkfield" --headless --seed 1 --today 2026-03-05 --frame "$frame" \
    --script "$dir/data/round.script" --data "$dir/data" --assets "$build/Resources" >"$dir/run.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "${runs[$i]%% *}: the run failed, see its run.log" >&2
    status=1
  fi
done
for run in "${runs[@]}"; do
  dir="$out/${run%% *}"
  rm -rf "$dir/data"
  echo "$dir: $(ls "$dir"/*.png | wc -l) shots"
done
exit $status
