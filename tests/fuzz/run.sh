#!/usr/bin/env bash
# Builds the parser's fuzz target with clang, ASan and UBSan in build-fuzz/
# and runs it.
#   tests/fuzz/run.sh [seconds [libFuzzer options]]
#                                   fuzz for that long (default 60) in one job;
#                                   the corpus grows in build-fuzz/corpus from
#                                   the committed seeds, findings go to build-fuzz/
#                                   (-detect_leaks=0 runs about twice as fast;
#                                   then check the corpus once with --once DIR)
#   tests/fuzz/run.sh --once [DIR]  every file of DIR (default: the committed
#                                   seeds) once, leaks included, then stop
#   tests/fuzz/run.sh --coverage [DIR]
#                                   line coverage of the parser over the files in
#                                   DIR (default build-fuzz/corpus), built in
#                                   build-fuzz-coverage/
set -euo pipefail
cd "$(dirname "$0")/../.."
here=tests/fuzz

configure() {  # configure <build dir> <compile flags>
  CC=clang CXX=clang++ cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGIGBELL_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$2" >/dev/null
  cmake --build "$1" --target fuzz-parser -j"$(nproc)" | tail -n 3
}

# a short allocation context and quarantine keep the runs fast
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=2:quarantine_size_mb=2}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

if [ "${1:-}" = "--coverage" ]; then
  corpus=${2:-build-fuzz/corpus}
  build=build-fuzz-coverage
  configure "$build" "-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping"
  rm -f "$build"/*.profraw
  LLVM_PROFILE_FILE="$build/fuzz-%p.profraw" "$build/tests/fuzz/fuzz-parser" -runs=0 "$corpus" >/dev/null 2>&1
  llvm-profdata-14 merge -sparse "$build"/*.profraw -o "$build/fuzz.profdata"
  llvm-cov-14 report "$build/tests/fuzz/fuzz-parser" -instr-profile="$build/fuzz.profdata" \
    core/gigcorexmlparce.cpp core/entitydecoder.cpp
  exit 0
fi

build=build-fuzz
configure "$build" "-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fsanitize-coverage=inline-8bit-counters,pc-table -fno-sanitize-coverage=trace-cmp -fno-omit-frame-pointer"
fuzzer="$build/tests/fuzz/fuzz-parser"

if [ "${1:-}" = "--once" ]; then
  "$fuzzer" -runs=0 "${2:-$here/corpus}"
  exit 0
fi

seconds=${1:-60}
shift || true
mkdir -p "$build/corpus"
cp -n "$here"/corpus/* "$build/corpus/" 2>/dev/null || true
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -dict="$here/parser.dict" -print_final_stats=1 \
  -artifact_prefix="$build/" "$@" "$build/corpus"
