#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; a no-op when all are present.
# --web adds what the browser build and its test need: emscripten, Chromium, node's npm, the
# font cutter, and the source packages of FreeType and SQLite (through a deb-src entry).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config git
  libsdl2-dev libegl-dev libgles-dev libgl1-mesa-dri libfreetype-dev fonts-wqy-microhei fonts-noto-color-emoji
  libopenal-dev nlohmann-json3-dev libsqlite3-dev libstb-dev libcurl4-openssl-dev libcpp-httplib-dev
  libglm-dev libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libhiredis-dev redis-server redis-sentinel wrk curl
  clang libclang-rt-14-dev default-jdk-headless)
web=false
[ "${1:-}" = "--web" ] && web=true
if $web; then
  packages+=(emscripten chromium fonttools tcl dpkg-dev python3)
  # A node that came with its own npm must not meet Debian's, which conflicts with it.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sources_missing=false
# Read whole before matching: grep -q would cut apt-cache off, and pipefail call that a failure.
if $web && ! grep -q '^Package:' <<<"$(apt-cache showsrc freetype 2>/dev/null)"; then sources_missing=true; fi
[ ${#missing[@]} -eq 0 ] && ! $sources_missing && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if $sources_missing; then
  # Source entries for the suites the machine already installs from.
  echo "Adding deb-src entries for apt-get source"
  for list in /etc/apt/sources.list.d/*.sources; do
    case "$list" in */rail-puzzle-src-*) continue ;; esac
    [ -f "$list" ] && grep -q '^Types:.*\bdeb\b' "$list" || continue
    sed -n 's/^Types: deb$/Types: deb-src/; /^Types:/,$p' "$list" |
      "${sudo_cmd[@]}" tee "/etc/apt/sources.list.d/rail-puzzle-src-$(basename "$list")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/rail-puzzle-src.list >/dev/null
  fi
fi
[ ${#missing[@]} -gt 0 ] && echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
[ ${#missing[@]} -eq 0 ] || "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
# Redis's packages start system services on 6379 and 26379 where an init system runs; the
# leaderboard's tests and benchmarks start their own on free ports, so these only stand in the way.
for service in redis-server redis-sentinel; do
  case " ${missing[*]} " in *" $service "*) "${sudo_cmd[@]}" service "$service" stop >/dev/null 2>&1 || true ;; esac
done
