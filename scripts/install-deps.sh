#!/bin/sh
# Installs the Debian 12 packages Karteko needs, when they are missing. Runs
# apt-get through sudo unless already root.
#   scripts/install-deps.sh --run   what building and running the program need
#   scripts/install-deps.sh         that, and what the tests, the package
#                                   checks, the benchmarks and fuzzing need
set -eu
run="cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n qt6-qpa-plugins libgl-dev fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  librsvg2-bin qtkeychain-qt6-dev"
# For the sync's tests: the contacts servers they start (radicale, xandikos),
# a keyring of their own (gnome-keyring in dbus-run-session, read back with
# secret-tool), their certificates (openssl) and the look at what the program
# connects to (strace).
sync="radicale xandikos dbus-daemon gnome-keyring libsecret-tools openssl strace"
tests="cups printer-driver-cups-pdf poppler-utils
  xvfb xdotool xclip x11-utils x11-xkb-utils x11-xserver-utils imagemagick openbox python3
  clang clang-format libclang-rt-dev libbenchmark-dev desktop-file-utils appstream libsm-dev libice-dev pkg-config python3-vobject"
case "${1:-}" in
  --run) packages="$run" ;;
  "") packages="$run $tests $sync" ;;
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
