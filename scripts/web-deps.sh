#!/usr/bin/env bash
# Builds the libraries of the browser version (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf with
# FreeType, pugixml, libzip with zlib, libjpeg-turbo, libpng) with emcc from Debian's source packages, once each, into
# BUILD_DIR/prefix; a library whose build line below changes is built again.
# Usage: scripts/web-deps.sh BUILD_DIR   (sources in BUILD_DIR/src, libraries in BUILD_DIR/prefix)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(mkdir -p "$1" && cd "$1" && pwd)"
src="$root/src"
prefix="$root/prefix"
jobs="${YOLKFIELD_JOBS:-$(nproc)}"
source "$here/web-env.sh"
start=$(date +%s)

# --- sources ------------------------------------------------------------------------------------
sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype pugixml zlib libzip libjpeg-turbo libpng1.6)
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  [ "$(id -u)" -eq 0 ] || { echo "apt has no source entries; as root run: $0 $*"; exit 1; }
  entry=/etc/apt/sources.list.d/yolkfield-deb-src.sources
  echo "apt has no source entries: adding $entry, a deb-src copy of the existing entries"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" = "$entry" ] && continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
  done >"$entry"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/yolkfield-deb-src.list
  fi
  apt-get update -qq
fi
mkdir -p "$src"
release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
fetch() {  # PACKAGE_OR_PACKAGE/RELEASE
  apt-get source -qq -o APT::Sandbox::User=root --download-only "$1" >/dev/null 2>&1
}
for pkg in "${sources[@]}"; do
  if ! ls -d "$src/$pkg"-[0-9]*/ >/dev/null 2>&1; then
    # A mirror may lack the newest (security) source; the release's then does.
    (cd "$src" && { fetch "$pkg" || fetch "$pkg/$release"; } &&
      dpkg-source -x --no-check "$(ls -t "$pkg"_*.dsc | head -1)" >/dev/null) ||
      { echo "cannot fetch the source package $pkg"; exit 1; }
  fi
done
dir() { ls -d "$src/$1"-[0-9]*/ | head -1; }

# --- builds -------------------------------------------------------------------------------------
mkdir -p "$prefix" "$root/work"
built=()
up_to_date() {  # NAME RECIPE...: true when NAME was built with this recipe
  local name="$1"
  shift
  recipe="$(echo "$*" | sha256sum | cut -c1-16)"
  [ -f "$prefix/.built-$name" ] && [ "$(cat "$prefix/.built-$name")" = "$recipe" ] && return 0
  echo "web libraries: $name"
  rm -rf "$root/work/$name"
  return 1
}
done_building() {  # NAME
  echo "$recipe" >"$prefix/.built-$1"
  built+=("$1")
}
cmake_build() {  # NAME SOURCE_DIR CMAKE_OPTIONS...
  local name="$1" source="$2"
  shift 2
  up_to_date "$name" "$source" "$@" && return
  emcmake cmake -S "$source" -B "$root/work/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$root/work/$name.log" 2>&1 ||
    { tail -30 "$root/work/$name.log"; exit 1; }
  cmake --build "$root/work/$name" -j "$jobs" >>"$root/work/$name.log" 2>&1 &&
    cmake --install "$root/work/$name" >>"$root/work/$name.log" 2>&1 ||
    { tail -30 "$root/work/$name.log"; exit 1; }
  done_building "$name"
}
# zlib's own CMake build makes no static library under emcc: its sources are few and plain.
zlib_build() {
  local source flags=(-O2 -DHAVE_UNISTD_H=1 -DHAVE_STDARG_H=1)
  local files=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate
               inftrees trees uncompr zutil)
  source="$(dir zlib)"
  up_to_date zlib "$source" "${flags[*]}" "${files[*]}" && return
  mkdir -p "$root/work/zlib" "$prefix/include" "$prefix/lib"
  # The header to install, as zlib's configure would write it from its template.
  { printf '#define HAVE_UNISTD_H 1\n#define HAVE_STDARG_H 1\n'; cat "$source/zconf.h.in"; } \
    >"$root/work/zlib/zconf.h"
  for f in "${files[@]}"; do
    emcc "${flags[@]}" -I"$root/work/zlib" -c "$source/$f.c" -o "$root/work/zlib/$f.o"
  done
  emar rcs "$prefix/lib/libz.a" "$root/work/zlib/"*.o
  cp "$source/zlib.h" "$root/work/zlib/zconf.h" "$prefix/include/"
  done_building zlib
}
cmake_build sdl2 "$(dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build pugixml "$(dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
zlib_build
# FreeType's own copy of zlib would clash with libzip's: it takes the one above.
cmake_build freetype "$(dir freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build sdl2_image "$(dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_build sdl2_mixer "$(dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF
# (libzip measures the sizes of off_t and size_t by running programs: emcc 3.1.6's output for
# Node fails under the Node of this machine.)
cmake_build libzip "$(dir libzip)" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
  -DBUILD_DOC=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DSIZEOF_OFF_T=8 -DSIZEOF_OFF_T_run_result=8 -DSIZEOF_SIZE_T=4 -DSIZEOF_SIZE_T_run_result=4
# The engine asks libjpeg for a JPEG's size (SDL2_image decodes with its own decoder here).
# (Its type sizes, like libzip's, are measured by running programs, which fails for wasm here.)
cmake_build libjpeg "$(dir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE \
  -DUNSIGNED_LONG=4
# The engine writes PNGs with libpng.
cmake_build libpng "$(dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_build sdl2_ttf "$(dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
[ ${#built[@]} -eq 0 ] ||
  echo "web libraries built (${built[*]}) in $(($(date +%s) - start)) s into $prefix"
