#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then fuzzes the record
# reader and the number conversions for a short, bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
bash scripts/fuzz.sh
