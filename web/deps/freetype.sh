#!/bin/sh
# FreeType, for SDL2_ttf and HarfBuzz. Built without HarfBuzz itself (SDL2_ttf shapes with it).
# Only the modules the game's TrueType and OpenType/CFF fonts go through are registered (glyph
# loading, CFF and its PostScript helpers, the auto-hinter that light hinting uses, the two
# rasterisers); the other font formats and the SDF and SVG renderers are left out, and so are the
# PostScript glyph names (some 30 KB of the compressed wasm): the game's fonts map characters to
# glyphs by their Unicode cmap, and their CFF fonts are CID-keyed, which have no glyph names. Built
# small: a glyph is rendered once, when a text is made.
set -e
OPT=-Oz
. "$(dirname "$0")/lib.sh"
fetch_source freetype
# The build folder's include/ comes before the source's, so this list replaces the full one.
mkdir -p "$WORK/freetype/include/freetype/config"
cat > "$WORK/freetype/include/freetype/config/ftmodule.h" <<'H'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
H
cmake_web "$SRC/freetype" "$WORK/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DCMAKE_INSTALL_LIBDIR=lib
mark_built freetype
