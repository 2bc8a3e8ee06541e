#!/bin/sh
# SQLite for the settings store. Debian ships the full source tree, so the one-file amalgamation is
# generated with the host's compiler and tclsh first, then compiled for the web.
set -e
. "$(dirname "$0")/lib.sh"
fetch_source sqlite3
host="$WORK/sqlite-host"
mkdir -p "$host"
if [ ! -f "$host/sqlite3.c" ]; then
  (cd "$host" && "$SRC/sqlite3/configure" --disable-tcl > configure.log 2>&1 && make sqlite3.c > make.log 2>&1)
fi
out="$WORK/sqlite"
mkdir -p "$out"
# One thread, no extensions loaded at run time, no shared-memory WAL (the browser has none).
emcc -O2 -c "$host/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
rm -f "$PREFIX/lib/libsqlite3.a"
emar rcs "$PREFIX/lib/libsqlite3.a" "$out/sqlite3.o"
cp "$host/sqlite3.h" "$SRC/sqlite3/src/sqlite3ext.h" "$PREFIX/include/"
version=$(cat "$SRC/sqlite3/VERSION")
cat > "$PREFIX/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
mark_built sqlite
