#!/bin/sh
# Makes the site's PNG pictures smaller on the wire without changing a decoded pixel: each is
# recompressed by optipng (filters, zlib settings, and a colour type or bit depth that holds the
# same pixels, an opaque RGBA picture as RGB, a picture of few colours as a palette).
#
# Usage: optimise_pictures.sh ASSETS CACHE LIST
#   LIST holds one "sha256 relative/path.png" line per picture of ASSETS. Each optimised picture
#   goes to CACHE/<sha256>.png, the source's hash naming it, so an unchanged picture is never
#   optimised again; the one already there is left alone. A picture optipng cannot make smaller
#   is cached as it is. The pictures are worked on in parallel, one process per core.
#
# Without optipng nothing is written and the site keeps the pictures as generated.
set -e
assets=$1
cache=$2
list=$3
if ! command -v optipng > /dev/null 2>&1; then
  echo "optipng is missing: the site's pictures are left as generated (web/build-deps.sh installs it)"
  exit 0
fi
mkdir -p "$cache"
jobs=$(nproc 2>/dev/null || echo 2)
todo="$cache/.todo.$$"
trap 'rm -f "$todo"' EXIT
while read -r sha path; do
  [ -n "$sha" ] && [ ! -f "$cache/$sha.png" ] && printf '%s %s\n' "$sha" "$path"
done < "$list" > "$todo" || true
n=$(wc -l < "$todo" | tr -d ' ')
if [ "$n" = 0 ]; then
  exit 0
fi
echo "Optimising $n pictures with optipng ($jobs at a time; the others are cached)"
start=$(date +%s)
# A picture is written under a temporary name and renamed once whole, so a build stopped halfway
# leaves no half-written picture under a hash.
# shellcheck disable=SC2016
xargs -P "$jobs" -n 2 sh -c '
  src="$0/$3"; dest="$1/$2.png"; tmp="$dest.tmp.$$"
  rm -f "$tmp"
  if optipng -o2 -quiet -out "$tmp" "$src" 2> "$tmp.log" && [ -s "$tmp" ] &&
     [ "$(wc -c < "$tmp")" -lt "$(wc -c < "$src")" ]; then
    mv "$tmp" "$dest"
  else
    [ -s "$tmp.log" ] && { echo "optipng: $3:"; cat "$tmp.log"; } >&2
    cp "$src" "$tmp" && mv "$tmp" "$dest"
  fi
  rm -f "$tmp" "$tmp.log"
' "$assets" "$cache" < "$todo"
echo "Optimised $n pictures in $(($(date +%s) - start)) s"
