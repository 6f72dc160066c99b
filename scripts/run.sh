#!/usr/bin/env bash
# Installs what the programs need, builds them (kindra and kindra-cli, no tests) and
# starts the workbench; arguments go to kindra (a program FILE, for example).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The first configuration leaves the tests and benchmarks out, whose libraries may not
# be installed; a build folder that scripts/test.sh set up keeps its settings.
if [ ! -e build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINDRA_BUILD_TESTS=OFF -DKINDRA_BUILD_BENCH=OFF
else
  cmake -S . -B build
fi
cmake --build build -j "$(nproc)" --target kindra kindra-cli
exec build/app/kindra "$@"
