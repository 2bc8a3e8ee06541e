#!/bin/sh
# libjpeg-turbo (plain C, no SIMD on the web), for SDL2_image's JPEG loader.
set -e
. "$(dirname "$0")/lib.sh"
fetch_source libjpeg-turbo
# Its own install-dir logic takes a relative libdir from the working directory, so it is absolute.
cmake_web "$SRC/libjpeg-turbo" "$WORK/libjpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib"
mark_built libjpeg
