# Shared by the library recipes in this folder: where sources, builds and the prefix live, the
# compiler settings for the web, and fetching a Debian source package. Sourced, not run.

: "${WEB_BUILD:?}"
PREFIX="$WEB_BUILD/prefix"
SRC="$WEB_BUILD/src"
WORK="$WEB_BUILD/deps"
STAMPS="$PREFIX/.built"
JOBS=$(nproc 2>/dev/null || echo 2)

# Debian's emcc needs Debian's JavaScript modules (terser, acorn) from here at -O1 and above.
export NODE_PATH=/usr/share/nodejs
# Only our prefix is searched for .pc files, never the host's.
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
export EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
export CFLAGS="-O2"
export CXXFLAGS="-O2"
# CMake's Release flags, which come after CFLAGS. A recipe sets OPT=-Oz for a library whose speed
# does not matter to a frame (the decoders of pictures stay at -O3).
OPT="${OPT:--O3}"

mkdir -p "$PREFIX/lib/pkgconfig" "$PREFIX/include" "$SRC" "$WORK" "$STAMPS"

is_built() { [ -f "$STAMPS/$1" ]; }
# The stamp holds the id of the recipe that built it (web/build-deps.sh), so a changed recipe builds again.
mark_built() { echo "${RECIPE_ID:-unknown}" > "$STAMPS/$1"; }

# Unpacks Debian's source package $1 into $SRC/$1 (patches applied) unless it is there already.
# The newest version is tried first; a mirror that lacks it falls back to the older ones listed.
fetch_source() {
  pkg=$1
  [ -f "$SRC/$pkg/.unpacked" ] && return 0
  dl="$SRC/dl/$pkg"
  rm -rf "$dl" "$SRC/$pkg"
  mkdir -p "$dl"
  versions=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -r -V -u)
  if [ -z "$versions" ]; then
    echo "No source package '$pkg': is a deb-src entry configured and apt-get update done?" >&2
    return 1
  fi
  for v in $versions; do
    if (cd "$dl" && apt-get source -q --download-only "$pkg=$v" > apt.log 2>&1); then
      dsc=$(ls "$dl"/*.dsc | head -n 1)
      dpkg-source -x "$dsc" "$SRC/$pkg" > "$dl/unpack.log" 2>&1
      # dpkg-source leaves a copy of the upstream tarball beside the tree; dl/ keeps one already.
      rm -f "$SRC/${pkg}_"*
      touch "$SRC/$pkg/.unpacked"
      echo "  source $pkg $v"
      return 0
    fi
    rm -f "$dl"/*
  done
  echo "Could not fetch the source of '$pkg' (tried: $versions)" >&2
  return 1
}

# A CMake project configured for the web, installed into the prefix. $1 = source dir, $2 = build
# dir, then options. The toolchain searches only its sysroot and our prefix.
cmake_web() {
  s=$1
  b=$2
  shift 2
  # try_run (type sizes) runs test programs in node. emcmake's default passes a flag Node.js 20
  # rejects, and this emcc's output loads its .wasm with fetch() whenever fetch exists, which in
  # node fails on a file path: either way the exit status of node's error would be read as the answer.
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$OPT -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$OPT -DNDEBUG" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
  cmake --build "$b" -j "$JOBS"
  cmake --install "$b"
}
