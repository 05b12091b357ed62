#!/usr/bin/env bash
# Installs what is missing, builds Gigbell from scratch in build/ and runs
# every test under a private X display with a system tray and a sound server.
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
