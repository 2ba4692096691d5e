#!/usr/bin/env bash
# Runs a program of the project on the bundled sample project:
#
#   bash scripts/run-sample.sh [--fresh] [Conetrak|Liqsand|Blowstat]
#
# Installs what is missing, builds the program and the report templates (not
# the tests), and lays the sample in run/sample when it is not there yet (or
# anew with --fresh; earlier results are kept otherwise). With a display the
# program's window opens there. Without one, the program's main job runs end
# to end in the scripted mode, with the answers kept in sample/scripts, and
# the files it wrote are listed with their full paths.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
fresh=0
program=Conetrak
for arg in "$@"; do
  case "$arg" in
    --fresh) fresh=1 ;;
    Conetrak|Liqsand|Blowstat) program=$arg ;;
    *) echo "usage: run-sample.sh [--fresh] [Conetrak|Liqsand|Blowstat]" >&2; exit 2 ;;
  esac
done
exe="$top/build/$(echo "$program" | tr '[:upper:]' '[:lower:]')/$program"

bash scripts/build.sh "$program" templates
if [ "$fresh" = 1 ] || [ ! -d run/sample ]; then
  rm -rf run/sample
  bash scripts/lay-sample.sh run/sample
fi
cd run/sample

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe"
fi

scripts="$top/sample/scripts/$program"
if [ ! -d "$scripts" ]; then
  echo "No display, and no scripted run of $program on the sample: start it where there is a display."
  exit 1
fi
echo "No display: running the main job of $program on the sample in the scripted mode."
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/start"
sleep 1  # so that every file written from now on is newer than the stamp
for script in "$scripts"/*.txt; do
  step=$(basename "$script" .txt)
  cp "$script" "$work/script"
  # A report saved by an earlier run is replaced (the program asks first).
  replaces=$(sed -n 's/^# replaces: //p' "$script")
  if [ -n "$replaces" ] && [ -e "$replaces" ]; then echo "button Yes" >> "$work/script"; fi
  : > "$work/transcript"
  status=0
  UI_SCRIPT="$work/script" UI_TRANSCRIPT="$work/transcript" "$exe" || status=$?
  if [ "$status" != 0 ]; then
    echo "$step: $program ended with status $status; its transcript:"
    cat "$work/transcript"
    exit 1
  fi
  echo "$step: done"
done
echo "Files written in $(pwd)/data:"
find "$(pwd)/data" -type f -newer "$work/start" | sort | sed 's/^/  /'
