#!/bin/sh
# FreeType, for SDL2_ttf and HarfBuzz. Built without HarfBuzz itself (SDL2_ttf shapes with it).
set -e
. "$(dirname "$0")/lib.sh"
fetch_source freetype
cmake_web "$SRC/freetype" "$WORK/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DCMAKE_INSTALL_LIBDIR=lib
mark_built freetype
