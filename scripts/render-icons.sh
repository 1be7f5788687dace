#!/usr/bin/env bash
# Renders the hand-drawn images: every resources/images/src/<module>/<name>.svg becomes
# resources/images/ux/images/1x/<module>/<name>.png at the size its <svg> element gives and
# .../2x/<module>/<name>.png at twice that. Needs rsvg-convert (librsvg2-bin).
#
#     scripts/render-icons.sh [<name regex>]
#
# With a regex only the sources whose path below src/ matches it are rendered.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SRC="$ROOT/resources/images/src"
OUT="$ROOT/resources/images/ux/images"
FILTER="${1:-}"
command -v rsvg-convert >/dev/null || { echo "render-icons: rsvg-convert not found (apt-get install librsvg2-bin)" >&2; exit 1; }
count=0
while IFS= read -r -d '' svg; do
  rel="${svg#"$SRC"/}"
  rel="${rel%.svg}"
  if [ -n "$FILTER" ] && ! [[ "$rel" =~ $FILTER ]]; then
    continue
  fi
  # The 1x size is the root element's width and height, in whole pixels.
  root_tag="$(tr '\n' ' ' < "$svg" | grep -o '<svg[^>]*>' | head -n 1)"
  w="$(grep -o ' width="[0-9]*"' <<< "$root_tag" | head -n 1 | tr -dc '0-9')"
  h="$(grep -o ' height="[0-9]*"' <<< "$root_tag" | head -n 1 | tr -dc '0-9')"
  if [ -z "$w" ] || [ -z "$h" ]; then
    echo "render-icons: $rel.svg has no whole-pixel width and height" >&2
    exit 1
  fi
  for scale in 1 2; do
    png="$OUT/${scale}x/$rel.png"
    mkdir -p "$(dirname "$png")"
    rsvg-convert -w $((w * scale)) -h $((h * scale)) -f png -o "$png" "$svg"
  done
  count=$((count + 1))
done < <(find "$SRC" -name '*.svg' -print0 | sort -z)
echo "render-icons: $count images rendered at 1x and 2x"
