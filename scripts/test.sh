#!/usr/bin/env bash
# Installs what is missing, then checks everything headless (no display needed): the formatting,
# the Release build with warnings as errors and its tests, the same tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_format.sh
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAV0_BUILD_BENCH=ON -DTAV0_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j2

# The optimiser warns differently with sanitizers; the Release build above holds the warnings.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAV0_SANITIZE=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j2

scripts/fuzz.sh 10
