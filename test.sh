#!/usr/bin/env bash
# Builds everything and runs every test.
#   ./test.sh             the ordinary build (build/)
#   ./test.sh --sanitize  the asan preset (build-asan/): the whole suite under
#                         the address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
case "${1:-}" in
  "")
    cmake --preset default >/dev/null
    cmake --build build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  --sanitize)
    cmake --preset asan >/dev/null
    cmake --build build-asan -j3
    # Any report fails its test: the build does not recover from one, and a
    # leak at exit counts as well.
    export ASAN_OPTIONS=detect_leaks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build-asan --output-on-failure -j 3 --timeout 2400
    ;;
  *)
    echo "usage: ./test.sh [--sanitize]" >&2
    exit 2
    ;;
esac
