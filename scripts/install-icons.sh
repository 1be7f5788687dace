#!/usr/bin/env bash
# Installs the open icon set (@tabler/icons, MIT) from which resources/images/render_images.py
# draws the client's images, into a cache folder outside the work tree. Quick when present.
set -euo pipefail
ICON_CACHE="${VANTORY_ICON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantory-icons}"
ICON_VERSION="3.34.1"
if [ -f "$ICON_CACHE/node_modules/@tabler/icons/package.json" ] &&
   grep -q "\"version\": \"$ICON_VERSION\"" "$ICON_CACHE/node_modules/@tabler/icons/package.json"; then
  echo "install-icons: @tabler/icons $ICON_VERSION present in $ICON_CACHE"
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "install-icons: npm not found; the committed images are used as they are" >&2
  exit 0
fi
mkdir -p "$ICON_CACHE"
npm install --prefix "$ICON_CACHE" --no-audit --no-fund --silent "@tabler/icons@$ICON_VERSION"
echo "install-icons: installed @tabler/icons $ICON_VERSION in $ICON_CACHE"
