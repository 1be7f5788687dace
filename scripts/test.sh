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

# --- AddressSanitizer + UndefinedBehaviorSanitizer run, then the fuzz programs ---------------
# One clang build folder serves both: -DVANTORY_FUZZ=ON builds the libraries and tests with both
# sanitizers (and libFuzzer's coverage counters) and adds the fuzz programs. Any report ends the
# program that made it (halt_on_error; UBSan without recovery) and so fails its test. The leaks
# of Qt's own plugins are suppressed (scripts/lsan.supp, with the reasons).
# A second full build of every test would take CI past 30 minutes on two cores, so the run covers
# the tests labelled "asan" (VANTORY_ASAN_TESTS in cmake/VantoryBuild.cmake: the readers of
# outside input, the media pipeline, the signal helpers); ASAN_TESTS=<regex> runs the tests it
# names instead, ASAN_TESTS=all every test.
cd "$ROOT"
ASAN_DIR=${ASAN_BUILD_DIR:-build-asan}
ASAN_TESTS=${ASAN_TESTS:-}
if [ "$ASAN_TESTS" = all ]; then
  asan_select=(-R '.')
elif [ -n "$ASAN_TESTS" ]; then
  asan_select=(-R "$ASAN_TESTS")
else
  asan_select=(-L '^asan$')
fi
start=$(date +%s)
CC=clang CXX=clang++ cmake -S . -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTORY_FUZZ=ON -DVANTORY_BENCH=OFF
asan_targets=$(cd "$ASAN_DIR" && ctest -N "${asan_select[@]}" | awk '/Test +#[0-9]+:/ {print $3}')
# shellcheck disable=SC2086
cmake --build "$ASAN_DIR" -j "$JOBS" --target $asan_targets vantory_fuzz_targets
# No SEGV handler of AddressSanitizer's own: the client's crash handler is under test, and a
# test waits until a handler for SIGSEGV is installed.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:handle_segv=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
(cd "$ASAN_DIR" && ctest "${asan_select[@]}" --output-on-failure -j "$JOBS" --timeout 900)
end=$(date +%s)
echo "asan wall time: $((end - start)) s"

# Every reader of outside input has a fuzz program (tests/<folder>/fuzz/fuzz_<Name>.cpp); each
# runs for FUZZ_SECONDS, starting from its seed inputs (tests/<folder>/fuzz/corpus/<Name>/,
# which also keep the inputs of past findings). A crash, a sanitizer report, a broken check or
# an input that takes longer than FUZZ_INPUT_TIMEOUT seconds (a hang) fails CI; the input is
# kept in $ASAN_DIR/fuzz-artifacts/.
FUZZ_SECONDS=${FUZZ_SECONDS:-20}
FUZZ_INPUT_TIMEOUT=${FUZZ_INPUT_TIMEOUT:-10}
mkdir -p "$ASAN_DIR/fuzz-artifacts"
for program in "$ASAN_DIR"/fuzz/fuzz_*; do
  name=$(basename "$program")
  work="$ASAN_DIR/fuzz-corpus/${name#fuzz_}"
  mkdir -p "$work"
  seeds=()
  while IFS= read -r dir; do seeds+=("$dir"); done < <(find tests -type d -path "*/fuzz/corpus/${name#fuzz_}")
  log="$ASAN_DIR/fuzz-artifacts/$name.log"
  # The sanitizers' defaults (fast stacks, their own crash handler) suit libFuzzer.
  if ! ASAN_OPTIONS="halt_on_error=1" "$program" -max_total_time="$FUZZ_SECONDS" \
       -timeout="$FUZZ_INPUT_TIMEOUT" -print_final_stats=1 -artifact_prefix="$ASAN_DIR/fuzz-artifacts/$name-" \
       "$work" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "fuzz: $name failed; its input is kept in $ASAN_DIR/fuzz-artifacts/" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log" | sed "s/^/$name /"
done
echo "fuzz run done"
