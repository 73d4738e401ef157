#!/usr/bin/env bash
# Reads and adds per second, and their latency, of the leaderboard service under wrk: kept-alive
# connections on loopback against a board of a million names, each request a new name for adds.
# usage: Bench/Leaderboard/throughput.sh [BEFORE]
#   BEFORE  another service to measure in the same run, first: a built binary, or a git revision
#           whose service is built for it in a temporary worktree (e.g. 4dc8fe1, before the indexes)
# NAMES (1000000), CONNECTIONS (64), THREADS (4) and DURATION (10s) change the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
names=${NAMES:-1000000} connections=${CONNECTIONS:-64} threads=${THREADS:-4} duration=${DURATION:-10s}
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAIL_BENCH=ON >/dev/null
cmake --build build/release --target leaderboard-service leaderboard_bench >/dev/null

run=$(mktemp -d)
service=
cleanup() {
  [ -n "$service" ] && kill "$service" 2>/dev/null && wait "$service" 2>/dev/null
  [ -d "$run/before-tree" ] && git worktree remove --force "$run/before-tree"
  rm -rf "$run"
}
trap cleanup EXIT

before=${1:-}
if [ -n "$before" ] && [ ! -x "$before" ]; then
  echo "building the service of $before"
  git worktree add --detach -q "$run/before-tree" "$before"
  cmake -S "$run/before-tree" -B "$run/before-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAIL_JAVA=OFF >/dev/null
  cmake --build "$run/before-build" --target leaderboard-service >/dev/null
  before="$run/before-build/Tools/leaderboard-service"
fi

echo "filling a board of $names names"
build/release/Bench/Leaderboard/leaderboard_bench --fill "$run/board.db" "$names"
write=$(sed -nE 's/.*"priateCode_skll": *"([^"]+)".*/\1/p' Content/Settings/deployment.json)
read=$(sed -nE 's/.*"publicCode_skll": *"([^"]+)".*/\1/p' Content/Settings/deployment.json)
# wrk is one client address sending far more than any player: only the limits on adds are lifted.
cat >"$run/settings.json" <<JSON
{"priateCode_skll": "$write", "publicCode_skll": "$read",
 "leaderboardService": {"addsPerClient": 1e9, "addBurstPerClient": 1000000000, "connectionsPerClient": 1024}}
JSON
cat >"$run/adds.lua" <<LUA
local threads = 0
function setup(thread) threads = threads + 1; thread:set("id", threads) end
local n = 0
request = function()
  n = n + 1
  return wrk.format("GET", "/lb/$write/add/wrk" .. id .. "x" .. n .. "/" .. (n % 50000))
end
LUA

# One wrk run: requests/s, median and p99 latency, and the errors wrk counted.
measure() {
  local out
  out=$(wrk -t"$threads" -c"$connections" -d"$duration" --latency "$@" 2>&1)
  awk '/Requests\/sec/ {rps=$2} /^ +50%/ {p50=$2} /^ +99%/ {p99=$2}
       /Non-2xx/ {bad+=$NF} /Socket errors/ {gsub(",", ""); bad+=$4+$6+$8+$10}
       END {printf "%10s/s  p50 %-9s p99 %-9s failed %d\n", rps, p50, p99, bad}' <<<"$out"
}

serve() {
  local label=$1 binary=$2
  cp "$run/board.db" "$run/$label.db"
  rm -f "$run/$label.json"
  "$binary" --settings "$run/settings.json" --port 0 --db "$run/$label.db" --announce "$run/$label.json" \
    >"$run/$label.log" 2>&1 &
  service=$!
  for _ in $(seq 1200); do [ -f "$run/$label.json" ] && break; sleep 0.05; done
  local origin
  origin=$(sed -nE 's#.*"url1": *"(http://[^/"]+)/.*#\1#p' "$run/$label.json")
  curl -sf "$origin/lb/$read/json" >/dev/null
  printf '%-7s reads %s\n' "$label" "$(measure "$origin/lb/$read/json")"
  printf '%-7s adds  %s\n' "$label" "$(measure -s "$run/adds.lua" "$origin/")"
  kill "$service"
  wait "$service" 2>/dev/null || true
  service=
}

echo "wrk -t$threads -c$connections -d$duration, $names names"
[ -n "$before" ] && serve before "$before"
serve after build/release/Tools/leaderboard-service
