#!/usr/bin/env bash
# Cross-builds the game and its tests for the phones' processors, arm64 and armhf, with
# Debian's cross compilers and the target's libraries from dpkg's multiarch, runs the unit
# tests and the demo round under qemu-user, and compares the round's shots and trace with
# x86-64's (build/, built here first). Not part of ./test: the target's libraries are a large
# install. Ends with "N passed, N failed" like ./test; each build's output is in its folder.
#   scripts/cross-check.sh [TRIPLE...]   (default: aarch64-linux-gnu arm-linux-gnueabihf)
set -euo pipefail
cd "$(dirname "$0")/.."
triples=("$@")
[ ${#triples[@]} -gt 0 ] || triples=(aarch64-linux-gnu arm-linux-gnueabihf)
declare -A arch=([aarch64-linux-gnu]=arm64 [arm-linux-gnueabihf]=armhf)
# The target's side of packages.txt: what the game, its tests and benchmarks link, and the
# software GL the tests draw with.
target_packages=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libgles-dev
  libegl-dev libgl1-mesa-dri libjpeg-dev libpng-dev libzip-dev libpugixml-dev libgtest-dev
  libgmock-dev libbenchmark-dev android-liblog-dev libebur128-dev
  # SDL2_mixer's MIDI library needs a JACK; apt finds none for the target by itself where the
  # host has JACK 1's (the first choice) installed.
  libjack-dev)
wanted=(qemu-user)
for triple in "${triples[@]}"; do
  a="${arch[$triple]:?no Debian architecture known for $triple}"
  if ! dpkg --print-foreign-architectures | grep -qx "$a"; then
    [ "$(id -u)" -eq 0 ] || { echo "Run: sudo dpkg --add-architecture $a"; exit 1; }
    dpkg --add-architecture "$a"
    apt-get update -qq
  fi
  wanted+=("g++-$triple" "${target_packages[@]/%/:$a}")
done
scripts/ensure-deps.sh "${wanted[@]}"
jobs="${YOLKFIELD_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
passed=0
failed=0

cmake -S . -B build >/dev/null
scripts/build.sh build game
scripts/play-demo.sh build/demo-x86-64 build/yolkfield

for triple in "${triples[@]}"; do
  dir="build-$triple"
  mkdir -p "$dir"
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/cross-toolchain.cmake" \
    -DYOLKFIELD_TRIPLE="$triple" -DYOLKFIELD_BUILD_ASSETS=OFF \
    -DYOLKFIELD_RESOURCES_DIR="$PWD/build/Resources" >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log"; failed=$((failed + 1)); continue; }
  if ! scripts/build.sh "$dir"; then
    failed=$((failed + 1))
    continue
  fi
  # The tests' programs start under the emulator the toolchain names (CMAKE_CROSSCOMPILING_EMULATOR).
  if YOLKFIELD_RESOURCES="$PWD/build/Resources" ctest --test-dir "$dir" -j "$jobs" \
    --output-on-failure >"$dir/ctest.log" 2>&1; then
    passed=$((passed + 1))
    echo "$triple: $(sed -n 's/.*tests passed, \(.*\)/tests passed, \1/p' "$dir/ctest.log")"
  else
    failed=$((failed + 1))
    tail -30 "$dir/ctest.log"
  fi
  qemu="qemu-${triple%%-*}"
  if scripts/play-demo.sh "$dir/demo" "$qemu" "$dir/yolkfield" &&
    diff -r build/demo-x86-64/shots "$dir/demo/shots" && cmp build/demo-x86-64/trace.jsonl "$dir/demo/trace.jsonl"; then
    passed=$((passed + 1))
    echo "$triple: the demo round's shots and trace as x86-64's"
  else
    failed=$((failed + 1))
    echo "$triple: the demo round differs from x86-64's (or did not play; see $dir/demo/)"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
