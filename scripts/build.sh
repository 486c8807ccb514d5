#!/usr/bin/env bash
# Builds TARGETs (default: all) of the configured build in DIR, showing its progress: on a
# terminal one line that follows the build, elsewhere a line every tenth of the way. Compiler
# messages show whole; everything is also in DIR/build.log. YOLKFIELD_JOBS is the number of
# parallel jobs (default: the processor count), here and in every script.
#   scripts/build.sh DIR [TARGET...]
set -euo pipefail
dir="$1"
shift
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
tty=0
[ -t 2 ] && tty=1
cols="$( (stty size </dev/tty | cut -d' ' -f2) 2>/dev/null || echo 100)"
cmake --build "$dir" -j "${YOLKFIELD_JOBS:-$(nproc)}" "${targets[@]}" 2>&1 | tee "$dir/build.log" |
  awk -v tty="$tty" -v cols="$cols" -v dir="$dir" '
    function clear() { if (tty && shown) printf "\r\033[K" > "/dev/stderr"; shown = 0 }
    /^\[ *[0-9]+%\] Built target|^Consolidate compiler generated|^Scanning dependencies|^-- / { next }
    /^\[ *[0-9]+%\] / {
      percent = substr($0, 2, index($0, "%") - 2) + 0
      if (tty) { printf "\r\033[K%s", substr(dir ": " $0, 1, cols - 1) > "/dev/stderr"; shown = 1 }
      else if (int(percent / 10) > int(last / 10) || !started) print dir ": " substr($0, 1, 100) > "/dev/stderr"
      last = percent; started = 1
      fflush("/dev/stderr")
      next
    }
    { clear(); print > "/dev/stderr" }
    END { clear() }'
