#!/bin/sh
# Compiler launcher of the precompiled headers' targets: compiles without ccache, then writes
# <header>.gch.sum (or .pch.sum) beside a precompiled header it made: a checksum of the command
# and of every file the header read (from the dependency file), which ccache hashes for the
# translation units that use the header (CCACHE_PCH_EXTSUM) in place of the header
# itself, whose bytes differ from one compile to the next.
#
# ccache is kept out of making the header itself: given the header made before a change beside
# the one it compiles, it took the old header for one in use, hashed it in place of the changed
# sources and served the old header, which then stayed in the cache for the new sources.
#
#   pch-compile.sh <source folder> <compiler> <arguments...>
# The source folder is taken out of what is hashed, so that a clone elsewhere hits the cache.
set -eu
base=$1
shift
out=
dep=
prev=
for arg in "$@"; do
  case "$prev" in
    -o) out=$arg ;;
    -MF) dep=$arg ;;
  esac
  prev=$arg
done
case "$out" in
  *.gch | *.pch) rm -f "$out.sum" ;;
  *) exec "$@" ;;
esac
"$@"
if [ -z "$dep" ] || [ ! -f "$dep" ]; then
  exit 0 # no list of what it read: no checksum, so that ccache hashes the header itself
fi
{
  printf '%s\n' "$@"
  sed -e '1s/^[^:]*://' -e 's/\\$//' "$dep" | tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u |
    while IFS= read -r file; do
      printf '%s\n' "$file"
      cat "$file"
    done
} | sed "s|$base|@|g" | sha256sum > "$out.sum.tmp"
mv "$out.sum.tmp" "$out.sum"
