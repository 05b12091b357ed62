#!/usr/bin/env bash
# Takes the pictures the README shows: the program against the bundled test
# marketplace on a private display, the main window with both pop-ups at the
# top of the page and a few of its views beside. Writes them to docs/.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target ui-shots

GIGBELL_OWN_DISPLAY=1
source scripts/session-services.sh
start_display
start_tray

shots=$(mktemp -d /tmp/gigbell-shots.XXXXXX)
./build/tools/ui-shots/ui-shots "$shots" >/dev/null 2>&1
cp "$shots/readme.png" docs/gigbell.png
cp "$shots/main-preview.png" docs/preview.png
cp "$shots/main-messages.png" docs/messages.png
cp "$shots/tray-menu.png" docs/tray-menu.png
rm -rf "$shots"
ls -l docs/*.png
