#!/usr/bin/env bash
# Fetches the open icon set (@tabler/icons, MIT) from the npm registry into a cache folder outside
# the work tree. Only resources/images/render_images.py reads it, to draw the client's images
# again; the images are committed, so the build and the client need neither the set nor the
# internet: without npm or a network the committed images stay in use. Quick when present.
set -euo pipefail
ICON_CACHE="${VANTORY_ICON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantory-icons}"
ICON_VERSION="3.34.1"
if [ -f "$ICON_CACHE/node_modules/@tabler/icons/package.json" ] &&
   grep -q "\"version\": \"$ICON_VERSION\"" "$ICON_CACHE/node_modules/@tabler/icons/package.json"; then
  echo "install-icons: the icon set @tabler/icons $ICON_VERSION (for redrawing the committed images) is in $ICON_CACHE"
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "install-icons: npm not found; the committed images are used as they are" >&2
  exit 0
fi
mkdir -p "$ICON_CACHE"
npm install --prefix "$ICON_CACHE" --no-audit --no-fund --silent "@tabler/icons@$ICON_VERSION"
echo "install-icons: fetched the icon set @tabler/icons $ICON_VERSION from the npm registry into $ICON_CACHE (for redrawing the committed images; the build does not need it)"
