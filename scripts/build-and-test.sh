#!/bin/bash
# Installs what is missing, builds everything and runs every test.
# KV_BUILD_DIR picks the build folder (default build/); extra arguments go to CMake's configure step,
# e.g. -DKV_SANITIZE=ON for the AddressSanitizer/UBSan build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/packages.sh"
build=${KV_BUILD_DIR:-$here/build}
jobs=${KV_JOBS:-$(nproc)}
# Worktrees and clean clones share one cache: paths are hashed relative to the source folder.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KV_BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$build" --parallel "$jobs"
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 600
