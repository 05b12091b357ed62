#!/usr/bin/env bash
# Builds the Debian packages from scratch in build-deb/ (prefix /usr) and
# prints their file names: gigbell, libgbwidgets1, libgbwidgets-dev and
# gbwidgets-designer-plugin. Installs the Debian packages it needs first.
# With --check it also runs lintian on each package (errors fail the script).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

rm -rf build-deb
# Debian's hardening and optimisation flags, as a Debian build would use them
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# only what the packages hold is built: cpack's install does not build the
# tests and tools first
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "${launcher[@]}"
cmake --build build-deb -j"$(nproc)" --target gigbell gbwidgets gigbell_package_files
(cd build-deb && cpack -G DEB)

for deb in build-deb/*.deb; do
  dpkg-deb --field "$deb" Package Depends Recommends
  echo
done
if [ "${1:-}" = "--check" ]; then
  lintian --display-info --show-overrides build-deb/*.deb
fi
ls build-deb/*.deb
