#!/bin/sh
# Installs the Debian 12 packages that building, running and testing Karteko
# need, when they are missing. Runs apt-get through sudo unless already root.
set -eu
packages="cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n qt6-qpa-plugins libgl-dev fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  cups printer-driver-cups-pdf poppler-utils
  xvfb xdotool xclip x11-utils x11-xkb-utils x11-xserver-utils imagemagick openbox python3
  clang libclang-rt-14-dev libbenchmark-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends $missing
