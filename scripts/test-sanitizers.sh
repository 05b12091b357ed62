#!/usr/bin/env bash
# Builds Gigbell with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the whole test suite under them, like scripts/test.sh.
# Any sanitizer report fails the test that caused it; leaks count, except the
# known one inside libdbus (scripts/lsan-suppressions.txt).
#   scripts/test-sanitizers.sh [ctest arguments, e.g. -R tst_protocol]
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-asan -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"

GIGBELL_OWN_DISPLAY=1
source scripts/session-services.sh
start_display
start_tray
start_sound

ctest --test-dir build-asan --output-on-failure "$@"
