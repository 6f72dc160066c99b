#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; builds the Debian
# package and checks it (scripts/package-check.sh); then builds the language core again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs its tests there too.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKINDRA_BUILD_GUI=ON -DKINDRA_BUILD_TESTS=ON -DKINDRA_BUILD_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

bash scripts/package-check.sh build

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKINDRA_SANITIZE=ON \
      -DKINDRA_BUILD_GUI=OFF -DKINDRA_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
