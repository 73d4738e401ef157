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
# What a player's browser downloads: the compressed copies the page's server sends.
total_gz=0
total_br=0
for file in index.html rail-puzzle.js rail-puzzle.wasm rail-puzzle.data; do
  gz=$(stat -c %s "build/web/$file.gz")
  br=$(stat -c %s "build/web/$file.br")
  total_gz=$((total_gz + gz))
  total_br=$((total_br + br))
  printf '  %-22s %8d bytes, %8d gzipped, %8d brotli\n' "$file" "$(stat -c %s "build/web/$file")" "$gz" "$br"
done
printf '  the page loads %d bytes gzipped, %d with brotli\n' "$total_gz" "$total_br"
