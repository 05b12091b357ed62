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

# the bundled test marketplace, with news every minute, unless a site is given
if [ -z "${GIGBELL_SITE:-}" ]; then
  start_marketplace --new-every 60
  GIGBELL_SITE=$marketplace_site
  export GIGBELL_SITE
  echo "Test marketplace: http://$GIGBELL_SITE/ (account: demo, password: demo)"
fi

echo "Gigbell talks to: $GIGBELL_SITE"
echo "Data directory:   $HOME/Gigbell/"
./build/app/gigbell
