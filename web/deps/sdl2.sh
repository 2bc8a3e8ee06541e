#!/bin/sh
# SDL2 for the browser: WebGL (GLES2) rendering, Web Audio, no threads (the game needs none).
set -e
. "$(dirname "$0")/lib.sh"
fetch_source libsdl2
cmake_web "$SRC/libsdl2" "$WORK/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DCMAKE_INSTALL_LIBDIR=lib
mark_built sdl2
