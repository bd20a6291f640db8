#!/bin/bash
# Fails when a source of the core library includes anything graphical, in any
# spelling: <QtGui/QColor>, <QColor>, <qcolor.h>, <QtWidgets>, "QtPrintSupport/qprinter.h".
# Usage: check-core-includes.sh QT_INCLUDE_ROOT FILE...
set -eu
root=${1:?usage: check-core-includes.sh QT_INCLUDE_ROOT FILE...}
shift
forbidden_modules="QtGui QtWidgets QtPrintSupport"
declare -A core=()
for h in "$root"/QtCore/*; do core[$(basename "$h")]=1; done
declare -A graphical=()
for m in $forbidden_modules; do
  graphical[$m]=1
  for h in "$root/$m"/*; do
    name=$(basename "$h")
    [ -n "${core[$name]:-}" ] || graphical[$name]=1
  done
done
status=0
for f in "$@"; do
  case "$f" in *.cpp|*.h) ;; *) continue ;; esac
  while IFS= read -r line; do
    header=$(printf '%s\n' "$line" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/')
    module=${header%%/*}
    name=${header##*/}
    if [ -n "${graphical[$module]:-}" ] || { [ "$module" = "$header" ] && [ -n "${graphical[$name]:-}" ]; }; then
      echo "$f: the core library must not include <$header>" >&2
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$f" || true)
done
exit $status
