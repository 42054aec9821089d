#!/bin/bash
# Installs what is missing, builds everything and runs every test.
# KV_BUILD_DIR picks the build folder (default build/); extra arguments go to CMake's configure step,
# e.g. -DKV_SANITIZE=ON for the AddressSanitizer/UBSan build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/packages.sh"
build=${KV_BUILD_DIR:-$here/build}
jobs=$(nproc)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KV_BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$build" --parallel "$jobs"
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 600
