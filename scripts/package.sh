#!/usr/bin/env bash
# Builds the Debian package from scratch in build-deb/ (prefix /usr) and
# prints its file name. Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

rm -rf build-deb
# only what the package holds is built: cpack's install does not build the
# tests and tools first
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build build-deb -j"$(nproc)" --target gigbell gbwidgets
(cd build-deb && cpack -G DEB)

deb=$(ls build-deb/gigbell_*.deb)
dpkg-deb --info "$deb" | sed -n '/Depends/p;/Recommends/p'
echo "$deb"
