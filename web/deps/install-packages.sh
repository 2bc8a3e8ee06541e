#!/bin/sh
# Installs the Debian packages listed in $1 that are missing. nodejs and npm are left out when a
# node / npm is already on PATH, since another Node.js build may own those commands.
set -e
list=$1
missing=""
for p in $(grep -v '^#' "$list" | grep -v '^$'); do
  case $p in
    nodejs) command -v node > /dev/null 2>&1 && continue ;;
    npm) command -v npm > /dev/null 2>&1 && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" != 0 ]; then
  echo "These packages are missing:$missing" >&2
  echo "Run this script as root (it uses apt-get)." >&2
  exit 1
fi
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
