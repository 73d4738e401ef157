#!/usr/bin/env bash
# Three leaderboard services on one board in Redis behind Sentinel lose no acknowledged score
# when the primary dies: on loopback it starts a primary, one replica and three sentinels, three
# services on the board, a bounded storm of adds through all three, kills the primary in the
# middle, brings a fresh replica up once a sentinel has promoted the old one, and checks that
# every add a service acknowledged is on the board and that the three read the same rows. It
# stops everything it started.
# usage: leaderboard-failover.sh SERVICE_BINARY
set -euo pipefail
service_binary=$(realpath "$1")
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "leaderboard-failover: $*" >&2
  for log in "$work"/*.log; do echo "--- $log" >&2; tail -5 "$log" >&2; done
  exit 1
}

# A loopback port nothing listens on and that this run has not handed out yet.
taken=" "
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 12000)) # below the range the system hands out for outgoing connections
    case "$taken" in *" $port "*) continue ;; esac
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    taken+="$port "
    echo "$port"
    return
  done
}
until_true() { # SECONDS COMMAND...: retries the command every 0.1 s
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
cli() { redis-cli -h 127.0.0.1 -p "$@"; }

redis() { # PORT [ARGS...]: a Redis server that keeps nothing on disk
  local port=$1
  shift
  # A replica's first copy goes at once, not after the usual wait for other replicas.
  redis-server --port "$port" --bind 127.0.0.1 --save '' --appendonly no --dir "$work" \
    --dbfilename "dump-$port.rdb" --repl-diskless-sync-delay 0 "$@" >"$work/redis-$port.log" 2>&1 &
  pids+=($!)
  until_true 20 cli "$port" ping || fail "redis on $port did not start"
}

primary=$(free_port) replica=$(free_port)
redis "$primary"
primary_pid=${pids[-1]}
redis "$replica" --replicaof 127.0.0.1 "$primary"
until_true 30 sh -c "redis-cli -p $replica info replication | grep -q master_link_status:up" || fail "the replica did not connect"

sentinels=()
for _ in 1 2 3; do
  port=$(free_port)
  # Sentinel rewrites its file: each gets a copy of its own.
  cat >"$work/sentinel-$port.conf" <<CONF
port $port
bind 127.0.0.1
dir $work
sentinel monitor board 127.0.0.1 $primary 2
sentinel down-after-milliseconds board 1000
sentinel failover-timeout board 4000
CONF
  redis-sentinel "$work/sentinel-$port.conf" >"$work/sentinel-$port.log" 2>&1 &
  pids+=($!)
  sentinels+=("127.0.0.1:$port")
done
for sentinel in "${sentinels[@]}"; do
  port=${sentinel#*:}
  until_true 45 sh -c "redis-cli -p $port sentinel sentinels board | grep -c '^name$' | grep -q 2 &&
    redis-cli -p $port sentinel replicas board | grep -q '^name$'" || fail "sentinel $port does not see the others"
done
store="sentinel://$(IFS=,; echo "${sentinels[*]}")/board"

write=$(sed -nE 's/.*"priateCode_skll": *"([^"]+)".*/\1/p' "$(dirname "$0")/../../Content/Settings/deployment.json")
read=$(sed -nE 's/.*"publicCode_skll": *"([^"]+)".*/\1/p' "$(dirname "$0")/../../Content/Settings/deployment.json")
# Every add comes from this one address and names come back often: only those limits are lifted.
cat >"$work/settings.json" <<JSON
{"priateCode_skll": "$write", "publicCode_skll": "$read",
 "leaderboardService": {"addsPerClient": 1e6, "addBurstPerClient": 1000000, "addsPerName": 1e6, "addBurstPerName": 1000000}}
JSON
origins=()
for i in 1 2 3; do
  "$service_binary" --settings "$work/settings.json" --port 0 --store "$store" --announce "$work/service-$i.json" \
    >"$work/service-$i.log" 2>&1 &
  pids+=($!)
  until_true 30 test -f "$work/service-$i.json" || fail "service $i did not start"
  origins+=("$(sed -nE 's#.*"url1": *"(http://[^/"]+)/.*#\1#p' "$work/service-$i.json")")
done

# The storm: six writers, two through each service, each raising twenty names of its own in
# turn, fifty adds a connection; every reply's status is kept beside the add it answers.
storm() {
  local writer=$1 origin=$2 round=0
  while [ ! -f "$work/calm" ] && [ "$round" -lt 400 ]; do
    local urls=() adds=()
    for k in $(seq 50); do
      local score=$((round * 50 + k)) name="w${writer}n$((k % 20))"
      urls+=(-o /dev/null "$origin/lb/$write/add/$name/$score")
      adds+=("$name $score")
    done
    local codes
    codes=$(curl -s -w '%{http_code}\n' --max-time 30 "${urls[@]}" || true)
    paste -d' ' <(printf '%s\n' "${adds[@]}") <(printf '%s\n' "$codes") >>"$work/adds-$writer"
    round=$((round + 1))
  done
}
writers=()
for writer in 1 2 3 4 5 6; do
  storm "$writer" "${origins[$((writer % 3))]}" &
  writers+=($!)
done

sleep 3
kill -9 "$primary_pid"
echo "leaderboard-failover: primary on $primary killed"
promoted() { cli "${sentinels[0]#*:}" sentinel get-master-addr-by-name board | grep -qx "$replica"; }
until_true 60 promoted || fail "no sentinel promoted the replica"
echo "leaderboard-failover: $replica promoted"
# A fresh replica, so that adds can be acknowledged again.
redis "$primary" --replicaof 127.0.0.1 "$replica"
until_true 45 sh -c "redis-cli -p $primary info replication | grep -q master_link_status:up" || fail "no replica came back"
sleep 3
touch "$work/calm"
for pid in "${writers[@]}"; do wait "$pid"; done

# Every acknowledged add is on the board: its name with that score or a higher one.
acknowledged=$(awk '$3 == 200' "$work"/adds-* | wc -l)
refused=$(awk '$3 != 200' "$work"/adds-* | wc -l)
[ "$acknowledged" -gt 0 ] || fail "no add was acknowledged"
tables=()
for origin in "${origins[@]}"; do
  tables+=("$(curl -sf "$origin/lb/$read/json")") || fail "$origin does not read the board"
done
[ "${tables[0]}" = "${tables[1]}" ] && [ "${tables[0]}" = "${tables[2]}" ] || fail "the services read different rows"
grep -oE '"name":"[^"]*","score":"[0-9]+"' <<<"${tables[0]}" | sed -E 's/"name":"([^"]*)","score":"([0-9]+)"/\1 \2/' >"$work/board"
lost=$(awk 'NR == FNR { best[$1] = $2; next } $3 == 200 && !(($1 in best) && best[$1] >= $2)' "$work/board" "$work"/adds-* | wc -l)
[ "$lost" -eq 0 ] || fail "$lost acknowledged adds are not on the board"
echo "leaderboard-failover: $acknowledged adds acknowledged, $refused refused while the primary was away, none lost; three services read the same $(wc -l <"$work/board") rows"
