#!/bin/bash
# Updates the translation files from the sources: every text in a tr() call of a
# room lands in that room's pair, translations/<room>_hu.ts and _sk.ts, with its
# source location. With --check nothing is changed: it fails when an update
# would change a file or when a text is left untranslated.
set -eu
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || lupdate=$(command -v lupdate)

check=0
[ "${1:-}" = "--check" ] && check=1

# The folders whose texts a pair holds: the main window's pair also holds the
# program-wide pieces.
sources_of() {
  case "$1" in
    karteko) for d in src/common src/mainwindow src/storage src/commandline src/main.cpp; do [ -e "$d" ] && echo "$d"; done ;;
    *) echo "src/$1" ;;
  esac
}

# A check updates the files in place and puts the originals back afterwards,
# on every way out.
if [ $check -eq 1 ]; then
  saved=$(mktemp -d)
  cp translations/*.ts "$saved/"
  trap 'cp "$saved"/*.ts translations/; rm -rf "$saved"' EXIT
fi

status=0
for hu in translations/*_hu.ts; do
  room=$(basename "$hu" _hu.ts)
  # shellcheck disable=SC2046
  "$lupdate" -silent -I src -locations relative -no-obsolete $(sources_of "$room") \
    -ts "translations/${room}_hu.ts" "translations/${room}_sk.ts"
done

if [ $check -eq 1 ]; then
  for f in translations/*.ts; do
    if ! cmp -s "$f" "$saved/$(basename "$f")"; then
      echo "translations: $f is not up to date; run scripts/update-translations.sh" >&2
      status=1
    fi
    if grep -q 'type="unfinished"' "$f"; then
      echo "translations: $f has untranslated texts" >&2
      status=1
    fi
  done
fi
exit $status
