#!/bin/sh
# SDL2 for the browser: WebGL (GLES2) rendering, Web Audio, no threads (the game needs none).
# Left out: the subsystems the game never starts (joysticks, haptics, sensors, HID, power, shared
# objects, the base and preferences paths) and the drivers a page never picks (the dummy and
# offscreen video, the disk and dummy audio). Its own conversion between the Unicode encodings
# rather than the C library's iconv(), whose tables for the legacy Chinese, Japanese and Korean
# character sets (some 80 KB of the compressed wasm) nothing of the game's reaches: SDL converts
# only between UTF-8, UTF-16 and UTF-32, which its own code does alike. At -O2 rather than small:
# its converters turn every decoded picture into the upload format while a scene is built.
set -e
OPT=-O2
. "$(dirname "$0")/lib.sh"
fetch_source libsdl2
cmake_web "$SRC/libsdl2" "$WORK/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DCMAKE_INSTALL_LIBDIR=lib \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOADSO=OFF -DSDL_FILESYSTEM=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_VIRTUAL_JOYSTICK=OFF -DSDL_SYSTEM_ICONV=OFF
mark_built sdl2
