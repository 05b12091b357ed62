#!/usr/bin/env bash
# Installs what is missing, builds Gigbell and runs it. Without a display of
# your own it runs on a private Xvfb display.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

source scripts/session-services.sh
start_display
start_tray
start_sound

echo "Gigbell talks to: ${GIGBELL_SITE:-the compiled default host}"
echo "Data directory:   $HOME/Gigbell/"
./build/app/gigbell
