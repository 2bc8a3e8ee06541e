#!/bin/sh
# libpng, for SDL2_image's PNG loader.
set -e
. "$(dirname "$0")/lib.sh"
fetch_source libpng1.6
cmake_web "$SRC/libpng1.6" "$WORK/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$PREFIX"
mark_built libpng
