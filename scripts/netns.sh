#!/usr/bin/env bash
# A small test network of network namespaces on this machine: PREFIX-server and PREFIX-c1..cN,
# each with eth0 on one bridge inside PREFIX-net. Nothing is routed out: the namespaces have no
# default route and the addresses are in 198.18.0.0/24 (reserved for test networks).
# This kernel has no netem, so each client's link runs through vde2: a hub switch and a
# wirefilter that delays both directions; loss and partitions are nftables rules in the
# client's own namespace. The server's link is not delayed, so a round trip is 2 x DELAY.
#
#   netns.sh check                        exit 0 when this machine can build it, else says why
#   netns.sh up PREFIX CLIENTS DELAY_MS JITTER_MS LOSS_PERCENT
#   netns.sh cut PREFIX HOST | heal PREFIX HOST   (HOST: server, c1, c2, ...)
#   netns.sh down PREFIX                  removes everything of PREFIX (also what a killed run left)
# Server 198.18.0.1, client i 198.18.0.(10+i).
set -uo pipefail

state_root=/run/kestrel-netns

need() {
  [ "$(id -u)" -eq 0 ] || { echo "needs root (network namespaces)"; return 1; }
  local tool
  for tool in ip nft vde_switch wirefilter; do
    command -v "$tool" >/dev/null || { echo "needs $tool (scripts/deps.sh installs it)"; return 1; }
  done
  local probe="kestrel-probe-$$"
  ip netns add "$probe" 2>/dev/null || { echo "cannot make a network namespace here"; return 1; }
  # What up needs inside one: a bridge, a veth pair, a tap for wirefilter and nftables.
  local why=""
  ip -n "$probe" link add kprobe-br type bridge 2>/dev/null || why="cannot make a bridge in a namespace"
  [ -n "$why" ] || ip -n "$probe" link add kprobe-a type veth peer name kprobe-b 2>/dev/null || why="cannot make a veth pair in a namespace"
  [ -n "$why" ] || ip -n "$probe" tuntap add dev kprobe-tap mode tap 2>/dev/null || why="cannot make a tap device (needs /dev/net/tun)"
  [ -n "$why" ] || ip netns exec "$probe" nft list tables >/dev/null 2>&1 || why="nftables does not work in a namespace"
  ip netns del "$probe"
  [ -z "$why" ] || { echo "$why"; return 1; }
}

down() {
  local prefix=$1 dir="$state_root/$1" pid ns
  if [ -d "$dir" ]; then
    for pid in $(cat "$dir"/*.pid 2>/dev/null); do kill "$pid" 2>/dev/null; done
  fi
  # Whatever still runs in the namespaces (wirefilter's feeder, a leftover game process).
  for ns in $(ip netns list | awk '{print $1}' | grep -E "^${prefix}-(net|server|c[0-9]+)$"); do
    for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$pid" 2>/dev/null; done
    ip netns del "$ns" 2>/dev/null
  done
  rm -rf "$dir"
}

# A process that runs (a killed one not yet reaped is gone).
alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Removes the networks whose test process has gone (killed before its own cleanup).
sweep() {
  local dir owner
  for dir in "$state_root"/*/; do
    [ -f "$dir/owner" ] || continue
    owner=$(cat "$dir/owner")
    alive "$owner" || down "$(basename "$dir")"
  done
}

loss_rules() {
  local ns=$1 percent=$2
  [ "$percent" -gt 0 ] || return 0
  ip netns exec "$ns" nft -f - <<EOF
table inet kestrel_loss {
  chain in { type filter hook input priority 0; meta l4proto udp numgen random mod 100 < $percent drop; }
  chain out { type filter hook output priority 0; meta l4proto udp numgen random mod 100 < $percent drop; }
}
EOF
}

up() {
  local prefix=$1 clients=$2 delay=$3 jitter=$4 loss=$5
  local core="$prefix-net" dir="$state_root/$prefix" i ns
  [[ "$clients" =~ ^[0-9]+$ && "$clients" -ge 1 && "$clients" -le 200 ]] || { echo "CLIENTS: 1 to 200" >&2; return 2; }
  sweep
  down "$prefix"
  mkdir -p "$dir"
  echo "$PPID" >"$dir/owner"
  trap "down '$prefix'" EXIT
  set -e
  ip netns add "$core"
  ip -n "$core" link set lo up
  ip -n "$core" link add br0 type bridge
  ip -n "$core" link set br0 up
  for i in $(seq 0 "$clients"); do
    if [ "$i" -eq 0 ]; then ns="$prefix-server"; else ns="$prefix-c$i"; fi
    ip netns add "$ns"
    ip -n "$ns" link set lo up
    ip -n "$core" link add "h$i" type veth peer name eth0 netns "$ns"
    ip -n "$ns" link set eth0 address "02:00:c6:12:00:$(printf %02x $((i == 0 ? 1 : 10 + i)))"
    ip -n "$ns" addr add "198.18.0.$((i == 0 ? 1 : 10 + i))/24" dev eth0
    ip -n "$ns" link set eth0 up
    ip -n "$core" link set "h$i" up
    if [ "$i" -eq 0 ]; then
      ip -n "$core" link set "h$i" master br0
      continue
    fi
    # eth0 <-> h$i + ta$i on b$i <-> hub <-> wirefilter <-> tb$i on br0
    ip -n "$core" link add "b$i" type bridge
    ip -n "$core" tuntap add "ta$i" mode tap
    ip -n "$core" tuntap add "tb$i" mode tap
    ip -n "$core" link set "h$i" master "b$i"
    ip -n "$core" link set "ta$i" master "b$i"
    ip -n "$core" link set "tb$i" master br0
    for dev in "b$i" "ta$i" "tb$i"; do ip -n "$core" link set "$dev" up; done
    ip netns exec "$core" vde_switch --daemon --hub --tap "ta$i" --sock "$dir/sw$i" \
      --pidfile "$dir/sw$i.pid" </dev/null >"$dir/sw$i.log" 2>&1
    ip netns exec "$core" setsid -f sh -c "echo \$\$ >'$dir/wf$i.pid'; sleep infinity | wirefilter -v '$dir/sw$i:tap://tb$i' -d $delay+$jitter" \
      </dev/null >"$dir/wf$i.log" 2>&1
    loss_rules "$ns" "$loss"
  done
  # Static neighbours: no ARP lost or delayed before the first packet.
  for i in $(seq 1 "$clients"); do
    ip -n "$prefix-c$i" neigh replace 198.18.0.1 lladdr 02:00:c6:12:00:01 dev eth0
    ip -n "$prefix-server" neigh replace "198.18.0.$((10 + i))" lladdr "02:00:c6:12:00:$(printf %02x $((10 + i)))" dev eth0
  done
  # Bounded wait until every client reaches the server through its filter.
  for i in $(seq 1 "$clients"); do
    ip netns exec "$prefix-c$i" ping -c 1 -W 1 -w 10 -q 198.18.0.1 >/dev/null
  done
  set +e
  trap - EXIT
}

partition() {
  local ns="$2-$3"
  if [ "$1" = cut ]; then
    ip netns exec "$ns" nft -f - <<EOF
table inet kestrel_cut {
  chain in { type filter hook input priority -10; iifname "eth0" drop; }
  chain out { type filter hook output priority -10; oifname "eth0" drop; }
}
EOF
  else
    ip netns exec "$ns" nft delete table inet kestrel_cut
  fi
}

case "${1:-}" in
  check) need ;;
  up) [ $# -eq 6 ] || { echo "usage: $0 up PREFIX CLIENTS DELAY_MS JITTER_MS LOSS_PERCENT" >&2; exit 2; }
      need >&2 && up "$2" "$3" "$4" "$5" "$6" ;;
  down) [ $# -eq 2 ] || { echo "usage: $0 down PREFIX" >&2; exit 2; }; down "$2" ;;
  cut|heal) [ $# -eq 3 ] || { echo "usage: $0 $1 PREFIX HOST" >&2; exit 2; }; partition "$@" ;;
  *) echo "usage: $0 check | up PREFIX CLIENTS DELAY_MS JITTER_MS LOSS_PERCENT | cut|heal PREFIX HOST | down PREFIX" >&2; exit 2 ;;
esac
