#!/usr/bin/env bash
# Installs what is missing, builds Gigbell from scratch in build/ and runs
# every test under a private X display with a system tray and a sound server;
# then, where clang is installed, the parser's fuzz target over its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

GIGBELL_OWN_DISPLAY=1
source scripts/session-services.sh
start_display
start_tray
start_sound

ctest --test-dir build --output-on-failure

# the parser's fuzz target (clang, ASan, UBSan): every seed once
if command -v clang++ >/dev/null 2>&1; then
  tests/fuzz/run.sh --once
fi
