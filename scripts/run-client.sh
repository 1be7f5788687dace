#!/usr/bin/env bash
# Installs what is needed, builds the client, starts the local recording-server simulator
# and launches the client signed in to it.
#   scripts/run-client.sh      (PORT defaults to 5000; DISPLAY must be set, or Xvfb is used)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
PORT=${PORT:-5000}

scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORY_TESTS=OFF -DVANTORY_BENCH=OFF
cmake --build "$BUILD_DIR" --target vantory-client

/usr/bin/python3 sim/vantory_sim.py --port "$PORT" &
SIM_PID=$!
trap 'kill $SIM_PID 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  if /usr/bin/python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', $PORT), 0.2)" 2>/dev/null; then break; fi
  sleep 0.1
done

if [ -z "${DISPLAY:-}" ]; then
  exec_prefix=(xvfb-run -a -s "-screen 0 1920x1080x24")
else
  exec_prefix=()
fi
"${exec_prefix[@]}" "$BUILD_DIR/bin/vantory-client" --host 127.0.0.1 --port "$PORT" \
  --username admin --auto-login < <(printf '%s\n' "${VANTORY_PASSWORD:-admin}")
