#!/bin/sh
# SDL2_image reading PNG through libpng and JPEG through libjpeg, linked in (no dlopen on the web).
# Without its PNG and JPEG writers: the page never saves a picture. Its table of libjpeg functions
# names the JPEG writer's even then, which would link the whole encoder; those entries are taken
# out of the (unpacked, private) source, and nothing else reads them with saving off.
set -e
. "$(dirname "$0")/lib.sh"
fetch_source libsdl2-image
for f in jpeg_CreateCompress jpeg_start_compress jpeg_set_quality jpeg_set_defaults jpeg_write_scanlines \
         jpeg_finish_compress jpeg_destroy_compress; do
  sed -i "/FUNCTION_LOADER($f,/d" "$SRC/libsdl2-image/IMG_jpg.c"
done
cmake_web "$SRC/libsdl2-image" "$WORK/sdl2_image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DCMAKE_INSTALL_LIBDIR=lib
mark_built sdl2_image
