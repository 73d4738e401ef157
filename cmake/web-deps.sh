#!/usr/bin/env bash
# Builds FreeType and SQLite for the browser from Debian's source packages, once: the result is
# kept under build/web-deps/ (a library folder, headers, and a stamp naming the versions), and a
# second run with the same versions does nothing. emscripten's own ports would download.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD/build/web-deps
prefix=$root/prefix
versions="freetype $(dpkg-query -W -f='${Version}' libfreetype-dev) sqlite3 $(dpkg-query -W -f='${Version}' libsqlite3-dev) emcc $(dpkg-query -W -f='${Version}' emscripten) script $(sha1sum <"$0" | cut -c1-12)"
if [ -f "$root/stamp" ] && [ "$(cat "$root/stamp")" = "$versions" ]; then exit 0; fi

echo "web-deps: building FreeType and SQLite for the browser ($versions)"
rm -rf "$root"
mkdir -p "$root/src" "$prefix/lib" "$prefix/include"
export NODE_PATH=/usr/share/nodejs EM_CACHE=${EM_CACHE:-}
[ -z "$EM_CACHE" ] && unset EM_CACHE

# The sources of the very versions the desktop build links.
if ! apt-get source --help >/dev/null 2>&1 || ! (cd "$root/src" && apt-get source -q freetype sqlite3 >"$root/apt-source.log" 2>&1); then
  echo "web-deps: apt-get source failed (is there a deb-src entry? cmake/install-deps.sh adds one):" >&2
  tail -5 "$root/apt-source.log" >&2 || true
  exit 1
fi
freetype_src=$(find "$root/src" -maxdepth 1 -type d -name 'freetype-*' | head -1)
sqlite_src=$(find "$root/src" -maxdepth 1 -type d -name 'sqlite3-*' | head -1)

# FreeType with no optional codecs: the game's font is a plain TrueType outline.
emcmake cmake -S "$freetype_src" -B "$root/freetype-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$root/freetype.log" 2>&1
cmake --build "$root/freetype-build" --target install >>"$root/freetype.log" 2>&1

# SQLite as its one-file amalgamation, single-threaded like the page, and without a write-ahead
# log: each commit then leaves one whole database file for the browser to keep.
mkdir -p "$root/sqlite-build"
(cd "$root/sqlite-build" && "$sqlite_src/configure" >"$root/sqlite.log" 2>&1 && make sqlite3.c >>"$root/sqlite.log" 2>&1)
emcc -O2 -c "$root/sqlite-build/sqlite3.c" -o "$root/sqlite-build/sqlite3.o" \
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL
emar rcs "$prefix/lib/libsqlite3.a" "$root/sqlite-build/sqlite3.o"
cp "$root/sqlite-build/sqlite3.h" "$prefix/include/"

rm -rf "$root/src" "$root/freetype-build" "$root/sqlite-build"
echo "$versions" >"$root/stamp"
echo "web-deps: done, in $prefix"
