#!/bin/sh
# SDL2_mixer with WAV only: every sound of the game is a 16-bit WAV.
set -e
. "$(dirname "$0")/lib.sh"
fetch_source libsdl2-mixer
cmake_web "$SRC/libsdl2-mixer" "$WORK/sdl2_mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON -DCMAKE_INSTALL_LIBDIR=lib
mark_built sdl2_mixer
