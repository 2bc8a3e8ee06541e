#!/bin/sh
# Makes Debian's source packages reachable for `apt-get source`: when none are, adds deb-src
# entries mirroring the system's Debian entries (same mirrors and suites), then refreshes the lists.
set -e
target=/etc/apt/sources.list.d/wavelorn-deb-src.sources
has_sources() { [ -n "$(apt-cache showsrc zlib 2>/dev/null)" ]; }
has_sources && exit 0
if [ "$(id -u)" != 0 ]; then
  echo "A deb-src entry is needed for apt-get source; run this script as root." >&2
  exit 1
fi
if [ ! -f "$target" ]; then
  tmp=$(mktemp)
  # deb822 stanzas of type deb on a Debian mirror, copied with the type switched.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /Types:[ a-z-]*deb/ && /URIs:[^\n]*debian/ { sub(/Types:[ a-z-]*/, "Types: deb-src"); print }' "$f" >> "$tmp"
  done
  # One-line entries, as older systems write them.
  if [ -f /etc/apt/sources.list ]; then
    grep '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$tmp.list" || true
  fi
  [ -s "$tmp" ] && cp "$tmp" "$target"
  [ -s "$tmp.list" ] && cp "$tmp.list" /etc/apt/sources.list.d/wavelorn-deb-src.list
  rm -f "$tmp" "$tmp.list"
fi
apt-get update
if ! has_sources; then
  echo "Still no source packages after adding deb-src entries; check /etc/apt/sources.list*." >&2
  exit 1
fi
