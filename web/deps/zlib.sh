#!/bin/sh
# zlib, for libpng and FreeType. Its own configure script, run in a copy of the source (it builds
# in place; Debian's source lacks the Windows files its CMake build lists).
set -e
. "$(dirname "$0")/lib.sh"
fetch_source zlib
rm -rf "$WORK/zlib"
cp -a "$SRC/zlib" "$WORK/zlib"
cd "$WORK/zlib"
emconfigure ./configure --static --prefix="$PREFIX"
emmake make -j "$JOBS" libz.a
emmake make install-libs install-headers 2>/dev/null || emmake make install
mark_built zlib
