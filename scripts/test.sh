#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
#   scripts/test.sh            (BUILD_DIR defaults to build)
# JOBS=<n> sets the parallel jobs (default: the processors this process may run on, so that
# `taskset -c 0,1 scripts/test.sh` behaves like a two-core machine).
# Every stage prints its wall time and its CPU seconds (user + system of the processes it ran);
# the table at the end (also on failure) shows what each stage costs.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}

# --- stage accounting ------------------------------------------------------------------------
# CPU time is read from this shell's counters of reaped children (/proc/<pid>/stat, fields 16
# and 17): it covers every process of a stage and their descendants, as each is waited for. A
# build going ahead (below) is reaped whenever it ends, perhaps in another stage: its CPU time,
# which it writes down as it ends, counts only from the stage that waits for it.
TICKS=$(getconf CLK_TCK)
STAGE_TABLE=()
AHEAD_TICK_FILES=()
children_ticks() {
  local ticks f
  ticks=$(awk '{print $16 + $17}' "/proc/$$/stat")
  for f in "${AHEAD_TICK_FILES[@]}"; do
    if [ -s "$f" ]; then
      ticks=$((ticks - $(cat "$f")))
    fi
  done
  echo "$ticks"
}
now() { date +%s.%N; }
stage_begin() {
  STAGE_NAME=$1
  STAGE_WALL0=$(now)
  STAGE_CPU0=$(children_ticks)
  echo "=== stage: $STAGE_NAME"
}
stage_end() {
  local wall cpu line
  wall=$(awk -v a="$STAGE_WALL0" -v b="$(now)" 'BEGIN {printf "%.0f", b - a}')
  cpu=$(awk -v a="$STAGE_CPU0" -v b="$(children_ticks)" -v t="$TICKS" 'BEGIN {printf "%.0f", (b - a) / t}')
  line=$(printf '%-12s %7s s wall %8s s CPU' "$STAGE_NAME" "$wall" "$cpu")
  STAGE_TABLE+=("$line")
  echo "=== $line"
  STAGE_NAME=
}
print_stages() {
  local status=${1:-$?}
  if [ -n "${STAGE_NAME:-}" ]; then
    stage_end
    STAGE_TABLE[-1]="${STAGE_TABLE[-1]}  (failed)"
  fi
  if [ ${#STAGE_TABLE[@]} -gt 0 ]; then
    echo "=== stage costs (JOBS=$JOBS, $(nproc) processors):"
    printf '    %s\n' "${STAGE_TABLE[@]}"
  fi
  # The tests that passed only on their retry: each is a race to trace.
  if [ -n "${TESTS_LOG:-}" ] && [ -s "$TESTS_LOG" ]; then
    local retried line
    retried=$(/usr/bin/python3 scripts/ctest_retries.py "$TESTS_LOG" || true)
    if [ -n "$retried" ]; then
      echo "=== tests that passed only on their retry:"
      while IFS= read -r line; do
        echo "    $line"
      done <<< "$retried"
    else
      echo "=== tests that passed only on their retry: none"
    fi
  fi
  exit $status
}
trap 'status=$?; stop_ahead; print_stages "$status"' EXIT

# --- builds ahead ------------------------------------------------------------------------------
# The sanitizer builds start in the background as soon as the plain build is done, in the idle
# scheduling class: they take only the processor time that the stages in the foreground leave
# (the tests stage mostly waits on the simulator, Xvfb and the clients it drives: on two
# processors it used a little over half of them). A stage that needs a build waits for it and
# then shows its output; the stage table counts the build's CPU in that stage, its wall time
# only from there. BUILD_AHEAD=0 builds each in its stage instead.
BUILD_AHEAD=${BUILD_AHEAD:-1}
AHEAD_PIDS=()
# build_ahead <log> <function>: runs the function in the background (its own process group, so
# that an ending run stops it and what it started), or in the foreground with BUILD_AHEAD=0.
build_ahead() {
  local log=$1 fn=$2
  if [ "$BUILD_AHEAD" = 0 ]; then
    "$fn"
    AHEAD_PID=
    return
  fi
  rm -f "$log.ticks"
  set -m
  (
    chrt -i -p 0 "$BASHPID" > /dev/null 2>&1 || renice -n 19 -p "$BASHPID" > /dev/null 2>&1 || true
    set +e
    ("$fn")
    status=$?
    awk '{print $14 + $15 + $16 + $17}' "/proc/$BASHPID/stat" > "$log.ticks"
    exit "$status"
  ) > "$log" 2>&1 &
  AHEAD_PID=$!
  set +m
  AHEAD_PIDS+=("$AHEAD_PID")
  AHEAD_TICK_FILES+=("$log.ticks")
}
# await_ahead <pid> <log>: waits for a build started by build_ahead and shows its output.
await_ahead() {
  local pid=$1 log=$2 status=0
  [ -n "$pid" ] || return 0
  wait "$pid" || status=$?
  cat "$log"
  # From here its CPU time counts (in the stage that waited).
  local kept=() f
  for f in "${AHEAD_TICK_FILES[@]}"; do
    if [ "$f" != "$log.ticks" ]; then
      kept+=("$f")
    fi
  done
  AHEAD_TICK_FILES=("${kept[@]}")
  return "$status"
}
stop_ahead() {
  local pid
  for pid in "${AHEAD_PIDS[@]}"; do
    kill -- "-$pid" 2> /dev/null || true
  done
}

# --- test jobs -----------------------------------------------------------------------------------
# A test that keeps a processor busy counts as two of ctest's -j, one that mostly waits for the
# simulator, a peer or the client it drives (label "waits") as one (cmake/VantoryBuild.cmake).
# TEST_JOBS is two per processor: at most one busy test per processor, the rest filled with
# waiting ones. (Three per processor oversubscribed the machine: a waiting test's simulator and
# client still take a share of a processor, and with about 350 tests checks that wait for a
# picture or a focus timed out.)
TEST_JOBS=${TEST_JOBS:-$((JOBS * 2))}
run_ctest() { ctest -j "$TEST_JOBS" "$@"; }

stage_begin install
scripts/install-deps.sh
stage_end

# The folders are layers (VANTORY_SOURCE_DIRS): an include or link that goes up fails CI here.
stage_begin layers
/usr/bin/python3 scripts/check_layers.py
# The README and docs/ name only classes, files and options that exist.
/usr/bin/python3 scripts/check-docs.py
# Server texts and pictures are read through the bounded readers.
/usr/bin/python3 scripts/check_outside_reads.py
stage_end

stage_begin build
# The options of scripts/run-client.sh, except three: CI never runs the benchmarks and the
# galleries, so their sources are only checked for errors (-DVANTORY_BENCH=CHECK,
# -DVANTORY_GALLERIES=CHECK; the benchmarks took a fifth of this build, the galleries a
# twentieth), and the libraries and programs, made to be tested, compile at -O1 (-DVANTORY_OPT;
# a quarter less compile than the shipped -O2, cmake/VantoryBuild.cmake), the window layers at
# -O0 (-DVANTORY_WINDOWS_O0, as in the sanitizer builds). scripts/run-client.sh configures the
# folder back to the shipped build and builds the client anew.
# The tests labelled asan are made and run in the AddressSanitizer build only (below).
export VANTORY_LEAVE_OUT_ASAN_TESTS=1
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORY_TESTS=ON -DVANTORY_BENCH=CHECK \
  -DVANTORY_GALLERIES=CHECK -DVANTORY_OPT=-O1 -DVANTORY_WINDOWS_O0=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
unset VANTORY_LEAVE_OUT_ASAN_TESTS
stage_end

# The AddressSanitizer build (below) goes ahead while the client is packaged and tested.
# --- AddressSanitizer + UndefinedBehaviorSanitizer run, then the fuzz programs ---------------
# One clang build folder serves both: -DVANTORY_FUZZ=ON builds the libraries and tests with both
# sanitizers (and libFuzzer's coverage counters) and adds the fuzz programs. Any report ends the
# program that made it (halt_on_error; UBSan without recovery) and so fails its test. The leaks
# of Qt's own plugins are suppressed (scripts/lsan.supp, with the reasons).
# A second full build of every test would take CI past 30 minutes on two cores, so the run covers
# the tests labelled "asan" (VANTORY_ASAN_TESTS in cmake/VantoryBuild.cmake: the readers of
# outside input, the media pipeline, the signal helpers); ASAN_TESTS=<regex> runs the tests it
# names instead, ASAN_TESTS=all every test.
ASAN_DIR=${ASAN_BUILD_DIR:-build-asan}
ASAN_TESTS=${ASAN_TESTS:-}
if [ "$ASAN_TESTS" = all ]; then
  asan_select=(-R '.')
elif [ -n "$ASAN_TESTS" ]; then
  asan_select=(-R "$ASAN_TESTS")
else
  asan_select=(-L '^asan$')
fi
asan_build() {
  CC=clang CXX=clang++ cmake -S . -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTORY_FUZZ=ON -DVANTORY_BENCH=OFF
  asan_targets=$(cd "$ASAN_DIR" && ctest -N "${asan_select[@]}" | awk '/Test +#[0-9]+:/ {print $3}')
  # shellcheck disable=SC2086
  cmake --build "$ASAN_DIR" -j "$JOBS" --target $asan_targets vantory_fuzz_targets
}
build_ahead "$BUILD_DIR/asan-build-ahead.log" asan_build
ASAN_AHEAD=$AHEAD_PID

# The client as installed: desktop entry, metainfo, a staged install started offscreen, the package.
stage_begin package
BUILD_DIR="$BUILD_DIR" scripts/check-package.sh
stage_end

stage_begin tests
# Tests that open windows can also run under Xvfb; the default platform is offscreen.
# A test that fails is run once more: with two tests a processor, some of the tests that drive
# windows against the simulator have failed under the load of the others and passed alone. Its
# first run's output stays in the log (a test that needed its second run is a race to trace, and
# the closing table lists each), and a test that fails twice fails the stage.
TESTS_LOG="$BUILD_DIR/tests-run.log"
(cd "$BUILD_DIR" && run_ctest --output-on-failure --timeout 600 --repeat until-pass:2) 2>&1 | tee "$TESTS_LOG"
stage_end

stage_begin asan-build
await_ahead "$ASAN_AHEAD" "$BUILD_DIR/asan-build-ahead.log"
stage_end

# --- ThreadSanitizer run of the concurrency tests (label "tsan") ---------------------------
# A second build folder with -DVANTORY_TSAN=ON; only the programs of the tests labelled "tsan"
# (the tst_*Concurrency.cpp of tests/<folder> and its family folders) and what they link are
# built: a test's name is a target that builds its program, and a batch of tests holds tests of
# one label set only (cmake/VantoryBuild.cmake).
TSAN_DIR=${TSAN_BUILD_DIR:-build-tsan}
tsan_build() {
  cmake -S . -B "$TSAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORY_TSAN=ON -DVANTORY_BENCH=OFF
  tsan_targets=$(cd "$TSAN_DIR" && ctest -N -L tsan | awk '/Test +#[0-9]+:/ {print $3}')
  if [ -n "$tsan_targets" ]; then
    # shellcheck disable=SC2086
    cmake --build "$TSAN_DIR" -j "$JOBS" --target $tsan_targets
  fi
}
# The ThreadSanitizer build goes ahead while the AddressSanitizer build's tests and fuzz programs run.
build_ahead "$BUILD_DIR/tsan-build-ahead.log" tsan_build
TSAN_AHEAD=$AHEAD_PID

# No SEGV handler of AddressSanitizer's own: the client's crash handler is under test, and a
# test waits until a handler for SIGSEGV is installed. No tracking of dynamic thread-local storage
# (__tls_get_addr): its record of the main thread's came out as a range from address 0x4772 of
# 32 GB when other threads' storage was freed as they ended, and LeakSanitizer's tracer crashed
# scanning it at the program's exit (a fifth of the runs of a test with ending threads, eight at a
# time). Thread-local blocks stay reachable through the threads' own storage, which is scanned.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:handle_segv=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
stage_begin asan-run
# Should LeakSanitizer's own tracer still fail at a program's exit ("LeakSanitizer has encountered
# a fatal error") after every test function passed, that is no finding of the program: when every
# failed test failed so, and only then, those tests run once more
# (scripts/sanitizer_tool_failures.py reads the run's output).
asan_log="$ASAN_DIR/asan-run.log"
if ! (cd "$ASAN_DIR" && run_ctest "${asan_select[@]}" --output-on-failure --timeout 900) 2>&1 | tee "$asan_log"; then
  tool_failures=$(python3 scripts/sanitizer_tool_failures.py "$asan_log")
  if [ -z "$tool_failures" ]; then
    exit 1
  fi
  echo "asan-run: only the sanitizer's own tracer failed, in: $tool_failures; those run once more"
  (cd "$ASAN_DIR" && ctest -R "^($tool_failures)\$" --output-on-failure --timeout 900)
fi
stage_end

# Every reader of outside input has a fuzz program (tests/<folder>/fuzz/fuzz_<Name>.cpp). Each
# replays its whole corpus (seeds and the inputs of past findings), then explores for FUZZ_RUNS
# inputs from a fixed seed (scripts/fuzz.sh check): the result belongs to the commit. Longer
# exploration: scripts/fuzz.sh explore.
stage_begin fuzz
JOBS=$JOBS ASAN_DIR=$ASAN_DIR scripts/fuzz.sh check
stage_end

stage_begin tsan-build
await_ahead "$TSAN_AHEAD" "$BUILD_DIR/tsan-build-ahead.log"
stage_end
stage_begin tsan-run
if [ -n "$(cd "$TSAN_DIR" && ctest -N -L tsan | awk '/Test +#[0-9]+:/ {print $3}')" ]; then
  # history_size=7: the longest access history, so that the earlier access of a report keeps
  # its stack and the suppressions (which match stack frames) apply however long the run.
  (cd "$TSAN_DIR" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 history_size=7 ignore_noninstrumented_modules=1 suppressions=$ROOT/scripts/tsan.supp" \
     ctest -L tsan --output-on-failure -j "$JOBS" --timeout 600)
fi
stage_end

echo "all stages done"
