#!/usr/bin/env bash
# One segment: unicast, broadcast and multicast between the PC and hosts, including a
# host whose address lies in another subnet than the PC's.
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$NETLAB" adapter "$LAB" eth0 lan 192.168.50.10/24
"$NETLAB" host "$LAB" cam_a lan 192.168.50.20/24
"$NETLAB" host "$LAB" cam_b lan 172.31.7.5/24

pings pc 192.168.50.20 || fail "the PC cannot ping a host in its subnet"
no_answer pc 192.168.50.99 || fail "an address nobody holds answered"
ok "unicast: a host answers, a missing one does not"

# Broadcast search from the PC: every host on the segment gets it, whatever its subnet.
listen cam_a "$WORK/bc_a" --port 6666 --timeout 5
listen cam_b "$WORK/bc_b" --port 6666 --timeout 5
send pc --bind 192.168.50.10 --broadcast --to 255.255.255.255:6666 search-1
collect
expect_received "$WORK/bc_a" "192.168.50.10 search-1" "broadcast to a host in the PC's subnet"
expect_received "$WORK/bc_b" "192.168.50.10 search-1" "broadcast to a host in a foreign subnet"
ok "broadcast 255.255.255.255 from the PC reaches every host"

# Multicast from the PC (outgoing interface = adapter address, TTL 1) reaches a member
# in a foreign subnet, for the configuration group and the SSDP group.
for target in 234.2.2.9:14675 239.255.255.250:1900; do
  group=${target%:*}
  port=${target#*:}
  listen cam_b "$WORK/mc_b" --port "$port" --join "$group" --dev eth0 --timeout 5
  send pc --mcast-if 192.168.50.10 --bind 192.168.50.10 --to "$target" "hello-$group"
  collect
  expect_received "$WORK/mc_b" "192.168.50.10 hello-$group" "multicast to $group"
done
ok "multicast from the PC reaches a member host in a foreign subnet"

# Replies from the foreign-subnet host by multicast and by broadcast reach the PC
# although the PC has no route back to that subnet.
listen pc "$WORK/mc_pc" --port 14675 --join 234.2.2.9 --dev eth0 --timeout 5
send cam_b --mcast-if 172.31.7.5 --bind 172.31.7.5 --to 234.2.2.9:14675 reply-mc
collect
expect_received "$WORK/mc_pc" "172.31.7.5 reply-mc" "multicast reply from a foreign subnet"
listen pc "$WORK/bc_pc" --port 6667 --timeout 5
send cam_b --bind 172.31.7.5 --broadcast --to 255.255.255.255:6667 reply-bc
collect
expect_received "$WORK/bc_pc" "172.31.7.5 reply-bc" "broadcast reply from a foreign subnet"
ok "the PC receives multicast and broadcast replies from a foreign subnet"

# Layer 2 connects the subnets: with on-link routes on both sides unicast works too.
no_answer pc 172.31.7.5 || fail "the PC reached a foreign subnet without a route"
"$NETLAB" pc "$LAB" ip route add 172.31.7.0/24 dev eth0
"$NETLAB" exec "$LAB" cam_b ip route add 192.168.50.0/24 dev eth0
pings pc 172.31.7.5 || fail "no unicast to the foreign-subnet host over an on-link route"
ok "a foreign-subnet host is on the same wire"
