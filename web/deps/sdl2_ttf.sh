#!/bin/sh
# SDL2_ttf on our FreeType and HarfBuzz. Built small: it runs when a text is made, not per frame.
set -e
OPT=-Oz
. "$(dirname "$0")/lib.sh"
fetch_source libsdl2-ttf
cmake_web "$SRC/libsdl2-ttf" "$WORK/sdl2_ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON -DCMAKE_INSTALL_LIBDIR=lib
mark_built sdl2_ttf
