#!/usr/bin/env bash
# Makes the README's picture, docs/images/liveview.png: the signed-in client with Live View
# playing the simulator's cameras, as shell_tst_RunClient drives it (sign-in through the login
# window, the tutorial clicked through, Live View opened from its desktop shortcut, its cells
# playing). Run it again whenever what Live View shows changes, then commit the picture.
#   scripts/make-screenshot.sh      (BUILD_DIR defaults to build, which must be built already)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SHOTS=$(mktemp -d)
trap 'rm -rf "$SHOTS"' EXIT
(cd "$BUILD_DIR" && VANTORY_SCREENSHOT_DIR="$SHOTS" ctest -R '^shell_tst_RunClient$' --output-on-failure --timeout 600)
[ -s "$SHOTS/liveview-window.png" ] || { echo "make-screenshot: the test saved no picture of Live View" >&2; exit 1; }
# A smaller file of the same picture: no colour profile or dates, the best compression.
convert "$SHOTS/liveview-window.png" -strip -define png:compression-level=9 docs/images/liveview.png
echo "make-screenshot: docs/images/liveview.png ($(identify -format '%wx%h' docs/images/liveview.png))"
