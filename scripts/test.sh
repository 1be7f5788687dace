#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
#   scripts/test.sh            (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}

scripts/install-deps.sh

# The folders are layers (VANTORY_SOURCE_DIRS): an include or link that goes up fails CI here.
/usr/bin/python3 scripts/check_layers.py

start=$(date +%s)
# The same options as scripts/run-client.sh, so that either script reuses the other's build.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORY_TESTS=ON -DVANTORY_BENCH=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
end=$(date +%s)
echo "build wall time: $((end - start)) s"

start=$(date +%s)
cd "$BUILD_DIR"
# Tests that open windows can also run under Xvfb; the default platform is offscreen.
ctest --output-on-failure -j "$JOBS" --timeout 600
end=$(date +%s)
echo "test wall time: $((end - start)) s"

# --- ThreadSanitizer run of the concurrency tests (label "tsan") ---------------------------
# A second build folder with -DVANTORY_TSAN=ON; only the test executables labelled "tsan"
# (tests/<folder>/tst_*Concurrency.cpp) and what they link are built.
cd "$ROOT"
TSAN_DIR=${TSAN_BUILD_DIR:-build-tsan}
start=$(date +%s)
cmake -S . -B "$TSAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORY_TSAN=ON -DVANTORY_BENCH=OFF
tsan_targets=$(cd "$TSAN_DIR" && ctest -N -L tsan | awk '/Test +#[0-9]+:/ {print $3}')
if [ -n "$tsan_targets" ]; then
  # shellcheck disable=SC2086
  cmake --build "$TSAN_DIR" -j "$JOBS" --target $tsan_targets
  (cd "$TSAN_DIR" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 suppressions=$ROOT/scripts/tsan.supp" \
     ctest -L tsan --output-on-failure -j "$JOBS" --timeout 600)
fi
end=$(date +%s)
echo "tsan wall time: $((end - start)) s"

# --- Fuzzing (separate clang build; only the fuzz targets, bounded run) -----------------------
# The LAN discovery packet reader gets a short libFuzzer run; a crash or failed check fails CI.
cd "$ROOT"
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTORY_FUZZ=ON -DVANTORY_BENCH=OFF
cmake --build "$FUZZ_DIR" -j "$JOBS" --target fuzz_fhost_packet
mkdir -p "$FUZZ_DIR/corpus/fhost_packet"
"$FUZZ_DIR/fuzz/fuzz_fhost_packet" -max_total_time=30 -timeout=10 "$FUZZ_DIR/corpus/fhost_packet"
echo "fuzz run done"
