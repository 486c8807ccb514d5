#!/usr/bin/env bash
# Builds the browser version into build/web/game (index.html, .js, .wasm, .data, the manifest,
# service worker and icons) from the native build's assets; the emcc-built libraries are made
# once, in build/web/deps.
# YOLKFIELD_WEB_BUILD=DIR builds in DIR instead of build/web.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh
jobs="${YOLKFIELD_JOBS:-$(nproc)}"
[ -d build/Resources ] || { echo "no build/Resources: build the native version first"; exit 1; }
web="${YOLKFIELD_WEB_BUILD:-build/web}"
YOLKFIELD_JOBS="$jobs" scripts/web-deps.sh "$web/deps"
# The pictures and sounds are packed when the page is linked: newer ones link it again.
if [ -f "$web/game/index.data" ] && [ -n "$(find build/Resources -newer "$web/game/index.data" | head -1)" ]; then
  rm -f "$web/game/index.html"
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B "$web/game" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DYOLKFIELD_WEB_PREFIX="$(cd "$web/deps/prefix" && pwd)" \
  -DYOLKFIELD_WEB_RESOURCES="$PWD/build/Resources" >"$web/game-configure.log" 2>&1 ||
  { tail -30 "$web/game-configure.log"; exit 1; }
cmake --build "$web/game" -j "$jobs" --target yolkfield_web >"$web/game-build.log" 2>&1 ||
  { grep -E -B2 -A8 'error' "$web/game-build.log" | tail -60; exit 1; }
# The page's companions: its web-app manifest, its service worker (offline play) and icons.
cp web/manifest.webmanifest web/service-worker.js "$web/game/"
for side in 192 512; do
  [ "$web/game/icon-$side.png" -nt build/icon/yolkfield.svg ] ||
    rsvg-convert -w "$side" -h "$side" build/icon/yolkfield.svg -o "$web/game/icon-$side.png"
done
# Gzip copies beside the page's text and binaries, which both servers send to browsers that
# take gzip (the pictures and sounds in index.data shrink little, its index and fonts do).
for file in "$web"/game/{index.html,index.js,index.wasm,index.data,manifest.webmanifest,service-worker.js}; do
  if ! [ "$file.gz" -nt "$file" ]; then gzip -9 -n -k -f "$file"; fi
done
echo "The browser version is in $web/game"
