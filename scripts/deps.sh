#!/usr/bin/env bash
# Installs the Debian packages Kelvo needs to build, run and test.
# Packages already present are not touched; apt-get runs only when one is missing.
set -euo pipefail
PKGS="cmake g++ ninja-build pkg-config libwxgtk3.2-dev libpng-dev zlib1g-dev libgtest-dev
  libgmock-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core xvfb xauth imagemagick
  xdotool x11-apps xclip openbox wmctrl libcli11-dev nlohmann-json3-dev parallel"
missing=""
for p in $PKGS; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "deps: installing$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
