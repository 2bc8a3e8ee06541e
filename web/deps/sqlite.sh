#!/bin/sh
# SQLite for the settings store. Debian ships the full source tree, so the one-file amalgamation is
# generated with the host's compiler and tclsh first, then compiled for the web.
#
# The store needs little of SQLite: one table with a primary key, SELECT, INSERT and DELETE in a
# transaction (BEGIN IMMEDIATE), the busy timeout, and the pragmas for the journal, synchronous
# writes and the integrity checks. Everything else is left out. Several of these options change
# the SQL grammar, so they are given to the generator too (configure passes every -DSQLITE_OMIT_*
# of CFLAGS to the parser and keyword generators) and the amalgamation is generated afresh
# whenever the list changes.
set -e
. "$(dirname "$0")/lib.sh"
fetch_source sqlite3

# One thread, no extensions loaded at run time, no shared-memory WAL (the browser has none).
features="-DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_UNTESTABLE
 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_MAX_EXPR_DEPTH=0
 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_DEPRECATED
 -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16
 -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_AUTHORIZATION
 -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_LOCALTIME
 -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_VIEW -DSQLITE_OMIT_VIRTUALTABLE
 -DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_ANALYZE
 -DSQLITE_OMIT_REINDEX -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_CTE
 -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_UPSERT -DSQLITE_OMIT_GENERATED_COLUMNS -DSQLITE_OMIT_CHECK
 -DSQLITE_OMIT_COMPILEOPTION_DIAGS -DSQLITE_OMIT_DESERIALIZE -DSQLITE_OMIT_BLOB_LITERAL
 -DSQLITE_OMIT_AUTOMATIC_INDEX -DSQLITE_OMIT_XFER_OPT -DSQLITE_OMIT_CASE_SENSITIVE_LIKE_PRAGMA
 -DSQLITE_OMIT_COMPOUND_SELECT"
features=$(echo $features)

host="$WORK/sqlite-host"
if [ ! -f "$host/sqlite3.c" ] || [ "$(cat "$host/features" 2>/dev/null)" != "$features" ]; then
  rm -rf "$host"
  mkdir -p "$host"
  (cd "$host" && CFLAGS="-O2 $features" "$SRC/sqlite3/configure" --disable-tcl --disable-math \
     --disable-json > configure.log 2>&1 && make sqlite3.c > make.log 2>&1)
  echo "$features" > "$host/features"
fi
out="$WORK/sqlite"
mkdir -p "$out"
# Nothing here is hot (a handful of rows, read once and written on a save): small beats fast.
# shellcheck disable=SC2086
emcc -Oz -c "$host/sqlite3.c" -o "$out/sqlite3.o" $features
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
