#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (the page is build/web/index.html): the
# browser builds of FreeType and SQLite once, then the game's tree incrementally.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake/install-deps.sh --web
cmake/web-deps.sh
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web-build/build.ninja ]; then
  emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build/web-build
# What a player's browser downloads, as a server that compresses would send it.
total=0
for file in build/web/index.html build/web/rail-puzzle.js build/web/rail-puzzle.wasm build/web/rail-puzzle.data; do
  size=$(gzip -9c "$file" | wc -c)
  total=$((total + size))
  printf '  %-28s %8d bytes, %8d gzipped\n' "$file" "$(stat -c %s "$file")" "$size"
done
printf '  the page loads %d bytes gzipped\n' "$total"
