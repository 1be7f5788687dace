#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
#   scripts/test.sh            (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}

scripts/install-deps.sh

start=$(date +%s)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j "$JOBS"
end=$(date +%s)
echo "build wall time: $((end - start)) s"

start=$(date +%s)
cd "$BUILD_DIR"
# Tests that open windows can also run under Xvfb; the default platform is offscreen.
ctest --output-on-failure -j "$JOBS" --timeout 600
end=$(date +%s)
echo "test wall time: $((end - start)) s"
