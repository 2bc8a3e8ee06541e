#!/bin/sh
# HarfBuzz with its FreeType helpers, so SDL2_ttf can shape Arabic and lay out right to left.
set -e
. "$(dirname "$0")/lib.sh"
fetch_source harfbuzz
cmake_web "$SRC/harfbuzz" "$WORK/harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF \
  -DCMAKE_INSTALL_LIBDIR=lib
mark_built harfbuzz
