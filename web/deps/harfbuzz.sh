#!/bin/sh
# HarfBuzz with its FreeType helpers, so SDL2_ttf can shape Arabic and lay out right to left.
# SDL2_ttf shapes through hb_ft (FreeType gives the glyphs and their metrics), so what HarfBuzz
# has for its own font loading, drawing and inspection is left out: CFF and bitmap glyphs, colour
# layers, outlines, the MATH/META/name/STAT tables, file opening, buffer dumps, glyph names, and
# Apple's AAT layout (the game's Noto fonts carry only OpenType layout tables, which shape as
# before). Built small: a text is shaped once, when it is made.
set -e
OPT=-Oz
. "$(dirname "$0")/lib.sh"
fetch_source harfbuzz
# Its tracing (off in a release) still passes each function's full signature along, and built small
# those texts stay in the wasm: some 100 KB. They are only ever printed by the tracing.
sed -i 's/^#define HB_FUNC __PRETTY_FUNCTION__$/#define HB_FUNC ""/' "$SRC/harfbuzz/src/hb.hh"
hb_lean="-DHB_NO_ATEXIT -DHB_NO_BUFFER_MESSAGE -DHB_NO_BUFFER_SERIALIZE -DHB_NO_BUFFER_VERIFY
 -DHB_NO_BITMAP -DHB_NO_CFF -DHB_NO_COLOR -DHB_NO_DRAW -DHB_NO_MATH -DHB_NO_META -DHB_NO_NAME
 -DHB_NO_STYLE -DHB_NO_MMAP -DHB_NO_OPEN -DHB_NO_ERRNO -DHB_NO_FACE_COLLECT_UNICODES
 -DHB_NO_LAYOUT_COLLECT_GLYPHS -DHB_NO_LAYOUT_FEATURE_PARAMS -DHB_NO_OT_FONT_GLYPH_NAMES -DHB_NO_AAT"
CFLAGS="$CFLAGS $(echo $hb_lean)"
CXXFLAGS="$CXXFLAGS $(echo $hb_lean)"
export CFLAGS CXXFLAGS
cmake_web "$SRC/harfbuzz" "$WORK/harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF \
  -DCMAKE_INSTALL_LIBDIR=lib
mark_built harfbuzz
