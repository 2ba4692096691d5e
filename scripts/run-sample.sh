#!/usr/bin/env bash
# Installs what is missing, builds, lays a fresh copy of the sample project in
# run/sample and starts Conetrak there (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
rm -rf run/sample
bash scripts/lay-sample.sh run/sample
cd run/sample
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec ../../build/conetrak/Conetrak
else
  echo "No display: starting Conetrak under Xvfb."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ../../build/conetrak/Conetrak
fi
