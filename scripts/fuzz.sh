#!/usr/bin/env bash
# Runs the fuzz programs of the AddressSanitizer build (build-asan/fuzz/fuzz_<Name>, made from
# tests/<folder>/fuzz/fuzz_<Name>.cpp; seeds and the inputs of past findings in
# tests/<folder>/fuzz/corpus/<Name>/).
#
#   scripts/fuzz.sh check [Name...]    CI's fuzz stage (scripts/test.sh). Every program first
#       runs each input of its corpus once (a mended finding stays mended), then explores, in
#       the same run, from the committed corpus with a fixed seed for a fixed number of runs, in a work folder
#       emptied first: the same commit gives the same result every time. The runs are one
#       budget shared by all programs (FUZZ_TOTAL_RUNS, evenly), so that the stage's cost does
#       not grow with their number; a program whose inputs are slow names a divisor of its share
#       in its source ("fuzz-runs-divisor: N"). Each program runs in an environment of its own
#       made afresh (only the variables listed in run_program; HOME, TMPDIR, XDG_RUNTIME_DIR and
#       the working folder empty folders under $ASAN_DIR/fuzz-check/<Name>.env), whatever the
#       caller's. Its mutations take nothing from the values the program compares (-use_cmp=0):
#       heap addresses are among them, and they differ from process to process. A program whose
#       exploration still differs from run to run (threads, timers or a peer beside the input
#       steer it) says so in its source ("fuzz-check: replay-only") and only replays its corpus
#       here; it explores in explore mode, which keeps the compared values.
#   scripts/fuzz.sh explore [Name...]  Long exploration, by hand or on a schedule: each program
#       runs FUZZ_SECONDS (default 600) with a random seed, its corpus growing in
#       $ASAN_DIR/fuzz-corpus/<Name> across sessions. At the end each program's runs, speed and
#       coverage are printed, and the inputs that reach code the committed corpus does not are
#       copied to $ASAN_DIR/fuzz-new/<Name>/: copy the ones worth keeping into the corpus.
#
# Without names every program runs, JOBS at a time (default: the processors this process may
# run on). A crash, a sanitizer report, a broken check, an input that takes longer than
# FUZZ_INPUT_TIMEOUT seconds (a hang) or one that needs more than FUZZ_RSS_MB of memory fails
# the program; its input is kept in $ASAN_DIR/fuzz-artifacts/ and the run ends with status 1.
#   FUZZ_TOTAL_RUNS  inputs all programs together try after the replay in check mode
#                (default 100000)
#   FUZZ_RUNS    inputs each program tries instead (before its divisor)
#   FUZZ_SEED    the seed of check mode (default 1)
# The build must exist (scripts/test.sh makes it; explore builds the programs when it is
# configured).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
MODE=${1:-}
[ $# -gt 0 ] && shift
case "$MODE" in
  check | explore) ;;
  *)
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
export ASAN_DIR=${ASAN_DIR:-build-asan}
mkdir -p "$ASAN_DIR"
ASAN_DIR=$(cd "$ASAN_DIR" && pwd)
JOBS=${JOBS:-$(nproc)}
FUZZ_TOTAL_RUNS=${FUZZ_TOTAL_RUNS:-100000}
export FUZZ_SEED=${FUZZ_SEED:-1}
export FUZZ_SECONDS=${FUZZ_SECONDS:-600}
export FUZZ_INPUT_TIMEOUT=${FUZZ_INPUT_TIMEOUT:-10}
export FUZZ_RSS_MB=${FUZZ_RSS_MB:-2048}
export MODE ROOT
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0}

if [ "$MODE" = explore ] && [ -f "$ASAN_DIR/build.ninja" ]; then
  cmake --build "$ASAN_DIR" -j "$JOBS" --target vantory_fuzz_targets
fi
programs=()
if [ $# -gt 0 ]; then
  for name in "$@"; do programs+=("$ASAN_DIR/fuzz/fuzz_${name#fuzz_}"); done
else
  while IFS= read -r -d '' program; do programs+=("$program"); done < <(
    find "$ASAN_DIR/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -executable -print0 2>/dev/null | sort -z)
fi
if [ ${#programs[@]} -eq 0 ]; then
  echo "fuzz: no fuzz programs in $ASAN_DIR/fuzz (build with -DVANTORY_FUZZ=ON)" >&2
  exit 1
fi

# The share of each program (the same for every name given or found, so that a run of one
# program by name explores as far as CI's does).
all_programs=$(find "$ASAN_DIR/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -executable 2>/dev/null | wc -l)
[ "$all_programs" -gt 0 ] || all_programs=1
export FUZZ_RUNS=${FUZZ_RUNS:-$((FUZZ_TOTAL_RUNS / all_programs))}

ARTIFACTS=$ASAN_DIR/fuzz-artifacts
mkdir -p "$ARTIFACTS"
export ARTIFACTS

# One program: its replay and its exploration. Writes <name>.log, <name>.status (0 = passed)
# and <name>.summary (one line of figures) under $ARTIFACTS.
run_program() {
  local program=$1 name corpus_name log seeds=() inputs=() status=0 work
  name=$(basename "$program")
  corpus_name=${name#fuzz_}
  log="$ARTIFACTS/$name.log"
  : >"$log"
  rm -f "$ARTIFACTS/$name.status" "$ARTIFACTS/$name.summary"
  if [ ! -x "$program" ]; then
    echo "no such program: $program" >>"$log"
    echo 1 >"$ARTIFACTS/$name.status"
    return
  fi
  while IFS= read -r dir; do seeds+=("$dir"); done < <(find "$ROOT/tests" -type d -path "*/fuzz/corpus/$corpus_name" | sort)
  # The sanitizers' defaults (fast stacks, their own crash handler) suit libFuzzer; Qt's hashes
  # take a fixed seed, so that an input runs the same way in every process.
  local common=(-timeout="$FUZZ_INPUT_TIMEOUT" -rss_limit_mb="$FUZZ_RSS_MB" -print_final_stats=1
                -artifact_prefix="$ARTIFACTS/$name-")
  # intercept_tls_get_addr=0 as in the sanitizer test stage: with it on, LeakSanitizer's closing
  # check can crash its own tracer on a thread's TLS (seen on fuzz_IntercomLogRecords).
  export ASAN_OPTIONS="halt_on_error=1:intercept_tls_get_addr=0" QT_HASH_SEED=0
  if [ "$MODE" = check ]; then
    # A fixed environment and working folder: nothing of the caller's (locale, Qt's and the
    # sanitizers' variables, a display, files in HOME or TMPDIR) steers the run.
    local box="$ASAN_DIR/fuzz-check/$corpus_name.env"
    rm -rf "$box"
    mkdir -p "$box/home" "$box/tmp" "$box/run"
    chmod 700 "$box/run"
    local clean=(env -i -C "$box" PATH=/usr/local/bin:/usr/bin:/bin HOME="$box/home" TMPDIR="$box/tmp"
                 XDG_RUNTIME_DIR="$box/run" LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC QT_HASH_SEED=0
                 ASAN_OPTIONS=halt_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
                 LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0")
    # Without address-space randomisation: code and libraries lie at the same addresses in every
    # run (the heap's layout still differs: see -use_cmp=0 below).
    local fixed=()
    if setarch "$(uname -m)" -R true 2>/dev/null; then
      fixed=("${clean[@]}" setarch "$(uname -m)" -R)
    else
      fixed=("${clean[@]}")
      echo "setarch -R is not allowed here: the exploration may differ from run to run" >>"$log"
    fi
    if [ ${#seeds[@]} -gt 0 ]; then
      while IFS= read -r -d '' input; do inputs+=("$input"); done < <(find "${seeds[@]}" -type f -print0 | sort -z)
    fi
    local src divisor runs
    src=$(find "$ROOT/tests" -path "*/fuzz/$name.cpp" | head -n 1)
    if grep -q 'fuzz-check: *replay-only' "$src" 2>/dev/null; then
      if [ ${#inputs[@]} -gt 0 ]; then
        echo "=== replay of ${#inputs[@]} inputs" >>"$log"
        "${fixed[@]}" "$program" "${common[@]}" -seed="$FUZZ_SEED" "${inputs[@]}" >>"$log" 2>&1 || status=$?
      fi
      echo "=== no exploration: its runs differ from one run to the next (fuzz-check: replay-only)" >>"$log"
      echo "$status" >"$ARTIFACTS/$name.status"
      summarise "$name" "$log"
      return
    fi
    # A program that explores replays its corpus as the exploration's first step: libFuzzer runs
    # every input of the folders it is given before it mutates any, and a crash, report, hang or
    # leak there fails the program as in a replay of its own (which took a second start of each
    # program and a second run of every input: a sixth of the stage).
    echo "=== replay of ${#inputs[@]} inputs: the exploration's first pass" >>"$log"
    work="$ASAN_DIR/fuzz-check/$corpus_name"
    rm -rf "$work"
    mkdir -p "$work"
    divisor=$(sed -n 's/.*fuzz-runs-divisor: *\([0-9][0-9]*\).*/\1/p' "$src" 2>/dev/null | head -n 1)
    runs=$((FUZZ_RUNS / ${divisor:-1}))
    [ "$runs" -ge 1 ] || runs=1
    if [ "$status" = 0 ]; then
      echo "=== exploration: seed $FUZZ_SEED, $runs runs" >>"$log"
      # No reloading of the work folder (a timed step): the run depends on its inputs alone. No
      # mutations from compared values: pointers are compared too (hash lookups, iterators), and
      # the heap's layout (ASan's quarantine) differs from process to process, so with them the
      # same seed would explore differently in every run.
      "${fixed[@]}" "$program" "${common[@]}" -seed="$FUZZ_SEED" -runs="$runs" -reload=0 -use_cmp=0 "$work" "${seeds[@]}" \
        >>"$log" 2>&1 || status=$?
    fi
  else
    work="$ASAN_DIR/fuzz-corpus/$corpus_name"
    mkdir -p "$work"
    "$program" "${common[@]}" -max_total_time="$FUZZ_SECONDS" "$work" "${seeds[@]}" >>"$log" 2>&1 || status=$?
    if [ "$status" = 0 ]; then
      # The inputs that add coverage to the committed corpus: merged into a copy of it.
      local fresh="$ASAN_DIR/fuzz-new/$corpus_name" known
      known=$(mktemp -d)
      rm -rf "$fresh"
      mkdir -p "$fresh"
      for dir in "${seeds[@]}"; do cp -p "$dir"/* "$known"/ 2>/dev/null || true; done
      local before after
      before=$(find "$known" -type f | wc -l)
      "$program" -merge=1 "${common[@]}" "$known" "$work" >>"$log" 2>&1 || status=$?
      after=$(find "$known" -type f | wc -l)
      for file in "$known"/*; do
        [ -e "$file" ] || continue
        local base
        base=$(basename "$file")
        local found=0
        for dir in "${seeds[@]}"; do [ -e "$dir/$base" ] && found=1; done
        [ "$found" = 1 ] || mv "$file" "$fresh/"
      done
      rm -rf "$known"
      echo "new inputs beyond the committed corpus: $((after - before)) in $fresh" >>"$log"
    fi
  fi
  echo "$status" >"$ARTIFACTS/$name.status"
  summarise "$name" "$log"
}

# Figures of a program's last run (its exploration; its replay when it does not explore): inputs
# run, speed, coverage (edges, features), corpus. A replay counts its inputs, not libFuzzer's
# executions (which add a second run of an input whose allocations outnumber its frees, a count
# that threads beside the input change). In explore mode the merge into the committed corpus
# that follows prints figures of its own (over that corpus), which are not the run's.
summarise() {
  local name=$1 log=$2
  awk -v name="$name" '
    /^MERGE-OUTER:/ {merging = 1}
    merging {if ($0 ~ /^new inputs beyond/) fresh = $7; next}
    /^stat::number_of_executed_units:/ {runs = $2}
    /: Running [0-9]+ inputs 1 time\(s\) each\.$/ {for (i = 1; i < NF; i++) if ($i == "Running") replayed = $(i + 1)}
    /^=== exploration:/ {replayed = ""}
    /^stat::average_exec_per_sec:/ {speed = $2}
    /^#[0-9]+.*cov: / {for (i = 1; i <= NF; i++) {if ($i == "cov:") cov = $(i + 1); if ($i == "ft:") ft = $(i + 1); if ($i == "corp:") corp = $(i + 1)}}
    /^new inputs beyond/ {fresh = $7}
    END {if (replayed != "") runs = replayed
         printf "%-28s runs %9s  exec/s %6s  cov %6s  ft %7s  corpus %8s%s\n", name, runs, speed, cov, ft, corp,
                fresh == "" ? "" : "  new " fresh}' "$log" >"$ARTIFACTS/$name.summary"
}
export -f run_program summarise

printf '%s\0' "${programs[@]}" | xargs -0 -r -n 1 -P "$JOBS" bash -c 'run_program "$0"'

failed=0
for program in "${programs[@]}"; do
  name=$(basename "$program")
  if [ "$(cat "$ARTIFACTS/$name.status" 2>/dev/null)" != 0 ]; then
    tail -n 80 "$ARTIFACTS/$name.log"
    echo "fuzz: $name failed; its input is kept in $ARTIFACTS/ (log: $ARTIFACTS/$name.log)" >&2
    failed=1
  fi
  cat "$ARTIFACTS/$name.summary" 2>/dev/null || true
done
[ "$failed" = 0 ]
