#!/usr/bin/env bash
# Installs what is needed, builds the client, starts the local recording-server simulator
# and launches the client: its login window shows, filled from the command line, signs in to
# the simulator and the desktop follows.
#   scripts/run-client.sh      (PORT defaults to 5000, 0 picks a free one; DISPLAY must be
#                               set, or Xvfb is used; NO_BUILD=1 skips installing and building;
#                               SIM_DATA names another fixture folder than sim/data;
#                               SIM_TEST_MODE=1 opens the simulator's test control under /__sim/,
#                               with the live view's and the timeline's layouts of a developer
#                               run all the same; SIM_SECOND_ADDRESS=127.0.0.2 has it answer
#                               there too, the address a network save may move it to;
#                               SIM_USER_SETTINGS='{"Desktop":{"helpOnLaunch":false}}' is the
#                               desktop document every user starts with, its members set over
#                               a kept one at every run; the documents users
#                               save are kept in SIM_STATE_DIR/user-settings.json, by default
#                               under $XDG_STATE_HOME/vantory-sim, and signed in to at the next
#                               run, so the first-run tour is met once; SIM_STATE_DIR= keeps
#                               them for this run only, as the tests do)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
PORT=${PORT:-5000}
SIM_DATA=${SIM_DATA:-sim/data}
SIM_STATE_DIR=${SIM_STATE_DIR-${XDG_STATE_HOME:-$HOME/.local/state}/vantory-sim}

if [ "${NO_BUILD:-0}" != 1 ]; then
  scripts/install-deps.sh
  # The options of scripts/test.sh, but the shipped optimization (-DVANTORY_OPT= is -O2, with the
  # window layers too; CI's build takes -O1, the window layers -O0) and the benchmarks and
  # galleries as programs; only the client is built here.
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORY_TESTS=ON -DVANTORY_BENCH=ON -DVANTORY_GALLERIES=ON \
    -DVANTORY_OPT= -DVANTORY_WINDOWS_O0=OFF
  cmake --build "$BUILD_DIR" --target vantory-client
fi

SIM_OUT=$(mktemp)
SIM_ARGS=(--port "$PORT" --data "$SIM_DATA")
if [ "${SIM_TEST_MODE:-0}" = 1 ]; then SIM_ARGS+=(--test-mode); fi
if [ -n "${SIM_SECOND_ADDRESS:-}" ]; then SIM_ARGS+=(--second-address "$SIM_SECOND_ADDRESS"); fi
if [ -n "${SIM_USER_SETTINGS:-}" ]; then SIM_ARGS+=(--user-settings "$SIM_USER_SETTINGS"); fi
if [ -n "$SIM_STATE_DIR" ]; then SIM_ARGS+=(--user-settings-file "$SIM_STATE_DIR/user-settings.json"); fi
/usr/bin/python3 sim/vantory_sim.py "${SIM_ARGS[@]}" >"$SIM_OUT" &
SIM_PID=$!
trap 'kill $SIM_PID 2>/dev/null || true; rm -f "$SIM_OUT"' EXIT
# The simulator prints "LISTENING <port>" once it accepts connections.
for _ in $(seq 100); do
  if grep -q '^LISTENING ' "$SIM_OUT"; then break; fi
  if ! kill -0 "$SIM_PID" 2>/dev/null; then
    echo "run-client: the simulator did not start (port $PORT in use?)" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^LISTENING ' "$SIM_OUT"; then
  echo "run-client: the simulator did not report listening on port $PORT" >&2
  exit 1
fi
PORT=$(sed -n 's/^LISTENING \([0-9]*\)$/\1/p' "$SIM_OUT" | head -n1)
if [ "${SIM_TEST_MODE:-0}" = 1 ]; then
  # In test mode the live view's and the timeline's layout sets wait for a test to ask for them; a
  # run shows them at once (the timeline's default layout then plays the day's recordings).
  for set in liveview timeline; do
    /usr/bin/python3 -c 'import sys, urllib.request
urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=b"{}", method="POST"), timeout=30).read()' \
      "http://127.0.0.1:$PORT/__sim/layouts/$set" >/dev/null
  done
fi
echo "run-client: simulator listening on 127.0.0.1:$PORT"

# The fake update service over TLS with a certificate made now; the client's store points its
# update endpoint at it and trusts the certificate (both keys are taken out again at exit).
UPD_DIR=$(mktemp -d)
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$UPD_DIR/key.pem" \
  -out "$UPD_DIR/cert.pem" -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null
/usr/bin/python3 sim/update_service.py --cert "$UPD_DIR/cert.pem" --key "$UPD_DIR/key.pem" >"$UPD_DIR/out" &
UPD_PID=$!
trap 'kill $SIM_PID $UPD_PID 2>/dev/null || true; rm -f "$SIM_OUT"; /usr/bin/python3 scripts/update-endpoint.py --clear || true; rm -rf "$UPD_DIR"' EXIT
for _ in $(seq 100); do
  if grep -q '^LISTENING ' "$UPD_DIR/out"; then break; fi
  sleep 0.1
done
UPD_PORT=$(sed -n 's/^LISTENING \([0-9]*\)$/\1/p' "$UPD_DIR/out" | head -n1)
if [ -n "$UPD_PORT" ]; then
  /usr/bin/python3 scripts/update-endpoint.py "https://127.0.0.1:$UPD_PORT/update" "$UPD_DIR/cert.pem"
  echo "run-client: update service listening on 127.0.0.1:$UPD_PORT"
else
  echo "run-client: the update service did not start; the update check will fail" >&2
fi

# As root the client runs its web views without the web engine's sandbox by itself (and says so
# in its journal), as the package's program does.
if [ -z "${DISPLAY:-}" ]; then
  exec_prefix=(xvfb-run -a -s "-screen 0 1920x1080x24")
else
  exec_prefix=()
fi
# The password travels on standard input (three base64 lines: password, session id, dual-auth
# cookie; the last two empty), never on the command line where every local user could read it.
# (Printed straight into the pipe: a command substitution would drop the empty lines.)
printf '%s\n\n\n' "$(printf '%s' "${VANTORY_PASSWORD:-admin}" | base64 -w0)" |
  "${exec_prefix[@]}" "$BUILD_DIR/bin/vantory-client" --host 127.0.0.1 --port "$PORT" \
    --username "${VANTORY_USER:-admin}" --stdin-credentials --auto-login
