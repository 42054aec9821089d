#!/bin/bash
# Installs what is missing, builds the program and starts it. Arguments go to the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/packages.sh"
build=${KV_BUILD_DIR:-$here/build}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KV_BUILD_TYPE:-RelWithDebInfo}
cmake --build "$build" --parallel "$(nproc)" --target OrvalumeScd
exec "$build/app/OrvalumeScd" "$@"
