#!/bin/sh
# Installs the Debian 12 packages Karteko needs, when they are missing. Runs
# apt-get through sudo unless already root.
#   scripts/install-deps.sh --run   what building and running the program need
#   scripts/install-deps.sh         that, and what the tests, the package
#                                   checks, the benchmarks and fuzzing need,
#                                   with the session bus and the accessibility
#                                   bus a desktop has (the tests meet the
#                                   machine a desktop user has)
set -eu
# Also for the tests: the package check (lintian) and the contacts server the
# export is uploaded to (radicale).
checks="lintian radicale"
run="cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n qt6-qpa-plugins libgl-dev fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  librsvg2-bin libcups2-dev qtkeychain-qt6-dev"
# For the sync's tests: the contacts servers they start (radicale, above, and
# xandikos), a keyring of their own (gnome-keyring in dbus-run-session, asked
# for with dbus-send, read back with secret-tool) and their certificates
# (openssl).
sync="xandikos dbus-daemon dbus-bin gnome-keyring libsecret-tools openssl"
tests="cups printer-driver-cups-pdf poppler-utils
  xvfb xdotool xclip x11-utils x11-xkb-utils x11-xserver-utils imagemagick openbox python3
  clang clang-format libclang-rt-dev libbenchmark-dev desktop-file-utils appstream libsm-dev libice-dev pkg-config python3-vobject strace
  dbus-x11 at-spi2-core adwaita-qt6 qt6-gtk-platformtheme python3-pyatspi"
case "${1:-}" in
  --run) packages="$run" ;;
  "") packages="$run $tests $checks $sync" ;;
  *) echo "usage: $0 [--run]" >&2; exit 2 ;;
esac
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
