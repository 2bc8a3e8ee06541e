#!/bin/sh
# Installs what a fresh Debian machine lacks to build, run and test the game; another package
# list (such as bench-packages.txt) may be named instead.
set -e
here=$(dirname "$0")
list=${1:-"$here/debian-packages.txt"}
pkgs=$(grep -v '^#' "$list" | grep -v '^$' | tr '\n' ' ')
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "These packages are missing:$missing" >&2
    echo "Run this script as root (it uses apt-get)." >&2
    exit 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
