#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; a no-op when all are present.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config git
  libsdl2-dev libegl-dev libgles-dev libgl1-mesa-dri libfreetype-dev fonts-wqy-microhei
  libopenal-dev nlohmann-json3-dev libsqlite3-dev libstb-dev libcurl4-openssl-dev libcpp-httplib-dev
  libglm-dev libgtest-dev libgmock-dev libbenchmark-dev default-jdk-headless)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
