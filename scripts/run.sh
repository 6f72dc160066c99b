#!/usr/bin/env bash
# Installs what is missing, builds Kindra and starts the workbench.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

if [ -x build/app/kindra ]; then
  exec build/app/kindra "$@"
fi
# Without the window, show what a run writes.
exec build/cli/kindra-cli run --watch examples/countdown.kdf
