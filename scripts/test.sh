#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; builds the Debian
# package twice and checks it (scripts/package-check.sh); then builds the language core again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs its tests there too.
# Then everything but the benchmarks again with Clang, with every test; and the core in
# the run loop's other dispatch, the portable switch: its tests (with kindra-cli's) as
# built for use, and again under Clang's sanitizers, so that each dispatch runs under
# the sanitizers of one compiler.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKINDRA_BUILD_GUI=ON -DKINDRA_BUILD_TESTS=ON -DKINDRA_BUILD_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

bash scripts/package-check.sh

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKINDRA_SANITIZE=ON \
      -DKINDRA_BUILD_GUI=OFF -DKINDRA_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The tests of the core and of kindra-cli, which the two dispatches change; a build
# where this matches no test fails rather than passing empty.
core_tests='^(interpreter|checker|files|flowchart|fuzz|cli)\.'

cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKINDRA_BUILD_GUI=ON -DKINDRA_BUILD_TESTS=ON -DKINDRA_BUILD_BENCH=OFF
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs"

cmake -S . -B build-switch -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINDRA_DISPATCH=switch \
      -DKINDRA_BUILD_GUI=OFF -DKINDRA_BUILD_BENCH=OFF
cmake --build build-switch -j "$jobs"
ctest --test-dir build-switch --output-on-failure -j "$jobs" -R "$core_tests" --no-tests=error

cmake -S . -B build-sanitize-switch -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DKINDRA_SANITIZE=ON -DKINDRA_DISPATCH=switch -DKINDRA_BUILD_GUI=OFF -DKINDRA_BUILD_BENCH=OFF
cmake --build build-sanitize-switch -j "$jobs"
ctest --test-dir build-sanitize-switch --output-on-failure -j "$jobs" -R "$core_tests" --no-tests=error
