#!/usr/bin/env bash
# Installs what is missing, builds, fuzzes the readers and the number
# conversions for a short, bounded time, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/fuzz.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
