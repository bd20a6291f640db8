#!/bin/bash
# Fails when an include runs against the one-way graph of the folders in src/:
# storage/ includes only itself; common/ itself and storage/; book/ (the
# address book and the operations beneath it) itself, common/ and storage/; a
# room (addresses, groups, search, printing, info, exchange) itself, book/,
# common/ and storage/; the main window and the command line also a room's entry points
# (its *_commands.h or *_command.h), the sync the exchange's vCard code, and
# main.cpp whatever it starts.
# Usage: check-room-includes.sh [SRC_DIR]
set -eu
src=${1:-$(dirname "$0")/../src}
rooms="addresses groups search printing info exchange sync"
status=0
allowed() { # folder of the including file, included path
  local from=$1 to=$2 folder=${2%%/*}
  [ "$from" = main.cpp ] && return 0
  [ "$folder" = "$to" ] && return 0 # a header beside it, or a library's
  [ "$folder" = "$from" ] && return 0
  [ "$folder" = storage ] && return 0
  [ "$from" = storage ] && return 1
  [ "$folder" = common ] && return 0
  [ "$from" = common ] && return 1
  [ "$folder" = book ] && return 0
  [ "$from" = book ] && return 1
  # The sync speaks the exchange's vCard: its reader, writer and rule.
  [ "$from" = sync ] && [ "$folder" = exchange ] && return 0
  case " $rooms " in
    *" $folder "*)
      case "$from" in
        mainwindow | commandline)
          case "$to" in */*_commands.h | */*_command.h) return 0 ;; esac ;;
      esac
      return 1 ;;
  esac
  [ "$folder" = mainwindow ] && [ "$from" = commandline ] && [ "$to" = mainwindow/run_window.h ] && return 0
  return 1
}
while IFS= read -r f; do
  rel=${f#"$src"/}
  from=${rel%%/*}
  while IFS= read -r to; do
    if ! allowed "$from" "$to"; then
      echo "$rel: $from/ must not include \"$to\"" >&2
      status=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$f")
done < <(find "$src" -name '*.cpp' -o -name '*.h')
exit $status
