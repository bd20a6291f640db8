#!/bin/sh
# Runs lintian on the Debian package of the release build
# (build/release/karteko_*.deb, made by `cpack --preset release`) and fails
# when it reports an error (a line starting with "E:"). Warnings and notes are
# shown but do not fail.
#   scripts/check-package.sh [PACKAGE.deb]
set -eu
if [ $# -gt 0 ]; then
  package=$(realpath "$1")
  cd "$(dirname "$0")/.."
else
  cd "$(dirname "$0")/.."
  set -- build/release/karteko_*.deb
  [ -e "$1" ] || { echo "check-package: no build/release/karteko_*.deb; run cpack --preset release first" >&2; exit 2; }
  [ $# -eq 1 ] || { echo "check-package: more than one package in build/release" >&2; exit 2; }
  package=$1
fi
command -v lintian >/dev/null || { echo "check-package: lintian is not installed (scripts/install-deps.sh)" >&2; exit 2; }
report=$(lintian --tag-display-limit 0 "$package") || true
[ -z "$report" ] || printf '%s\n' "$report"
if printf '%s\n' "$report" | grep -q '^E: '; then
  echo "check-package: lintian reports errors on $package" >&2
  exit 1
fi
echo "check-package: $package has no lintian error"
