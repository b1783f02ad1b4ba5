#!/usr/bin/env bash
# Builds the libraries of the web build with Debian's emscripten from Debian's own source
# packages (apt-get source), as static libraries into one prefix inside a cache folder outside
# the build tree. The prefix is named after the emscripten version, this script and every source
# package version, so a second run (or another worktree) finds it and builds nothing; a new
# package version or a changed recipe gives a new prefix.
# Nothing comes from anywhere but the package archive: no emscripten ports, no prebuilt binaries.
# Prints the prefix as the last line of standard output; progress goes to standard error.
set -euo pipefail
shopt -s inherit_errexit

CACHE=${CANDY_WEB_CACHE:-$HOME/.cache/candy-shot-web}
JOBS=${JOBS:-$(nproc)}
# Debian's emcc runs its JavaScript parts with /usr/bin/node; when that node is not Debian's it
# does not look in Debian's module folder by itself.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Source packages in build order (later ones link against earlier ones).
PACKAGES=(zlib libpng1.6 freetype giflib libogg libvorbis libsdl2 libsdl2-ttf libsdl2-mixer box2d
  sqlite3 libsodium nlohmann-json3)

log() { echo "build_libs: $*" >&2; }

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# apt-get source needs a deb-src line for the machine's own suite; add one when none is there.
ensure_deb_src() {
  if apt-get source --print-uris zlib >/dev/null 2>&1; then return; fi
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
  log "adding a deb-src line for $suite"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb-src\nURIs: http://deb.debian.org/debian-security\nSuites: %s-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" "$suite" "$suite" | $SUDO tee /etc/apt/sources.list.d/candy-shot-src.sources >/dev/null
  $SUDO apt-get update -qq
}

# The version apt would fetch for a source package (the newest of the configured suites).
src_version() {
  apt-get source --print-uris "$1" 2>/dev/null | sed -n "s/^'[^']*' $1_\(.*\)\.dsc .*/\1/p" | head -n1
}

mkdir -p "$CACHE"
exec 9>"$CACHE/lock"
flock 9 # two builds at once (two worktrees) would unpack into the same folders

ensure_deb_src
declare -A VERSION
key_text="emcc $(emcc --version | head -n1)"$'\n'"$(sha256sum "$0" | cut -d' ' -f1)"
for p in "${PACKAGES[@]}"; do
  VERSION[$p]=$(src_version "$p")
  [ -n "${VERSION[$p]}" ] || { log "no source package $p in the archive"; exit 1; }
  key_text+=$'\n'"$p ${VERSION[$p]}"
done
KEY=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
PREFIX="$CACHE/prefix-$KEY"
SRC="$CACHE/src"
STAMPS="$PREFIX/.stamps"
mkdir -p "$SRC" "$STAMPS" "$PREFIX/lib/pkgconfig" "$PREFIX/include"
printf '%s\n' "$key_text" >"$PREFIX/.key"

# The unpacked source of a package, fetched once per version.
source_dir() {
  local p=$1 v=${VERSION[$1]} dir="$SRC/$1_${VERSION[$1]}"
  if [ ! -f "$dir/.unpacked" ]; then
    log "fetching $p $v"
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq --download-only "$p" >&2 &&
      dpkg-source --no-check -x ./*.dsc src >&2)
    touch "$dir/.unpacked"
  fi
  echo "$dir/src"
}

# Everything the cross builds share: the prefix is both where they install and where they look.
# (emconfigure and emcmake set PKG_CONFIG_LIBDIR to emscripten's sysroot; EM_PKG_CONFIG_PATH is theirs to add ours.)
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" PKG_CONFIG_PATH="" EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
export CFLAGS="-O2" CXXFLAGS="-O2" CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib"
CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
  -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -Wno-dev)
CONFIGURE_COMMON=(--host=wasm32-unknown-emscripten --prefix="$PREFIX" --disable-shared --enable-static)

cmake_build() { # source folder, then cmake options
  local src=$1 b
  shift
  b="$src/../build-web"
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" "${CMAKE_COMMON[@]}" "$@" >&2
  cmake --build "$b" -j "$JOBS" >&2
  cmake --install "$b" >&2
}

configure_build() { # source folder, then configure options
  local src=$1
  shift
  # Older release tarballs carry a config.sub that does not know emscripten (as dh_update_autotools_config does).
  find "$src" -name config.sub -exec cp /usr/share/misc/config.sub {} \;
  find "$src" -name config.guess -exec cp /usr/share/misc/config.guess {} \;
  (cd "$src" && emconfigure ./configure "${CONFIGURE_COMMON[@]}" "$@" >&2 &&
    emmake make -j "$JOBS" >&2 && emmake make install >&2)
}

build_zlib() {
  local s
  s=$(source_dir zlib)
  (cd "$s" && CHOST=wasm32 emconfigure ./configure --static --prefix="$PREFIX" >&2 &&
    emmake make -j "$JOBS" libz.a >&2 && emmake make install >&2)
}
build_libpng1.6() {
  local s
  s=$(source_dir libpng1.6)
  configure_build "$s" --disable-hardware-optimizations --without-binconfigs
}
build_freetype() {
  local s
  s=$(source_dir freetype)
  # Against the zlib above: without one, FreeType's gzip module brings its own copy, whose
  # symbols then clash with it in the game's link. Hangul needs no HarfBuzz.
  cmake_build "$s" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
}
build_giflib() {
  # giflib has a plain Makefile for the host; its library is a handful of C files.
  local s f objs=()
  s=$(source_dir giflib)
  for f in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    emcc -O2 -c "$s/$f.c" -o "$s/$f.web.o"
    objs+=("$s/$f.web.o")
  done
  rm -f "$PREFIX/lib/libgif.a"
  emar rcs "$PREFIX/lib/libgif.a" "${objs[@]}"
  cp "$s/gif_lib.h" "$PREFIX/include/"
}
build_libogg() {
  local s
  s=$(source_dir libogg)
  configure_build "$s"
}
build_libvorbis() {
  local s
  s=$(source_dir libvorbis)
  configure_build "$s" --disable-oggtest --disable-docs --disable-examples
}
build_libsdl2() {
  local s
  s=$(source_dir libsdl2)
  cmake_build "$s" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_libsdl2-ttf() {
  local s
  s=$(source_dir libsdl2-ttf)
  cmake_build "$s" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_libsdl2-mixer() {
  # Our sounds are Ogg Vorbis (and WAV, which needs no library); every other decoder stays out.
  local s
  s=$(source_dir libsdl2-mixer)
  cmake_build "$s" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF
}
build_box2d() {
  local s
  s=$(source_dir box2d)
  cmake_build "$s" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_sqlite3() {
  # Debian ships SQLite's full source tree; its amalgamation is made by a native build (tclsh).
  local s n
  s=$(source_dir sqlite3)
  n="$s/../build-native"
  rm -rf "$n" && mkdir -p "$n"
  (cd "$n" && env -u CFLAGS -u CPPFLAGS -u LDFLAGS -u CXXFLAGS "$s/configure" >&2 && make sqlite3.c >&2)
  # One thread, no loadable extensions: the web build has neither threads nor dlopen.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c "$n/sqlite3.c" -o "$n/sqlite3.web.o"
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$n/sqlite3.web.o"
  cp "$n/sqlite3.h" "$n/sqlite3ext.h" "$PREFIX/include/"
}
build_libsodium() {
  local s
  s=$(source_dir libsodium)
  (cd "$s" && ./autogen.sh -s >&2)
  configure_build "$s" --disable-asm --without-pthreads --disable-ssp --disable-pie
}

build_nlohmann-json3() {
  # Header only; installed so the cross build finds its CMake package inside the prefix.
  local s
  s=$(source_dir nlohmann-json3)
  cmake_build "$s" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

start=$(date +%s)
for p in "${PACKAGES[@]}"; do
  [ -f "$STAMPS/$p" ] && continue
  log "building $p ${VERSION[$p]} for the web ($JOBS jobs)"
  t=$(date +%s)
  "build_$p"
  echo "${VERSION[$p]} $(($(date +%s) - t))s" >"$STAMPS/$p"
done
log "libraries ready in $PREFIX ($(($(date +%s) - start)) s this run)"
echo "$PREFIX"
