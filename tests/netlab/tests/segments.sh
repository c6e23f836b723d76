#!/usr/bin/env bash
# Two PC adapters on two segments: each segment is its own broadcast domain.
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$NETLAB" segment "$LAB" seg2
"$NETLAB" adapter "$LAB" eth0 lan 192.168.50.10/24
"$NETLAB" adapter "$LAB" eth1 seg2 192.168.60.10/24
"$NETLAB" host "$LAB" a lan 192.168.50.20/24
"$NETLAB" host "$LAB" b seg2 192.168.60.20/24
# In eth1's subnet but plugged into the other segment.
"$NETLAB" host "$LAB" c lan 192.168.60.30/24

# Asking again for an existing segment changes nothing: its ports stay plugged in.
"$NETLAB" segment "$LAB" seg2
pings pc 192.168.60.20 || fail "the PC cannot reach the seg2 host through eth1"
no_answer pc 192.168.60.30 || fail "a host on the other segment answered through eth1"
ok "unicast follows the segments; a repeated segment command keeps its ports"

broadcast_from() { # ADAPTER-ADDRESS TAG
  local h
  for h in a b c; do listen "$h" "$WORK/bc_$h" --port 6666 --timeout 2; done
  send pc --bind "$1" --broadcast --to 255.255.255.255:6666 "$2"
  collect
}

broadcast_from 192.168.60.10 via-eth1
expect_received "$WORK/bc_b" "192.168.60.10 via-eth1" "broadcast out of eth1 to the seg2 host"
expect_nothing "$WORK/bc_a" "broadcast out of eth1 at a host on lan"
expect_nothing "$WORK/bc_c" "broadcast out of eth1 at a host on lan in eth1's subnet"
broadcast_from 192.168.50.10 via-eth0
expect_received "$WORK/bc_a" "192.168.50.10 via-eth0" "broadcast out of eth0 to a lan host"
expect_received "$WORK/bc_c" "192.168.50.10 via-eth0" "broadcast out of eth0 to the other lan host"
expect_nothing "$WORK/bc_b" "broadcast out of eth0 at the seg2 host"
ok "a broadcast leaves through the adapter it is bound to and stays on its segment"

for h in a b c; do
  listen "$h" "$WORK/mc_$h" --port 14675 --join 234.2.2.9 --dev eth0 --timeout 2
done
send pc --mcast-if 192.168.60.10 --bind 192.168.60.10 --to 234.2.2.9:14675 mc-eth1
collect
expect_received "$WORK/mc_b" "192.168.60.10 mc-eth1" "multicast out of eth1 to the seg2 member"
expect_nothing "$WORK/mc_a" "multicast out of eth1 at a lan member"
expect_nothing "$WORK/mc_c" "multicast out of eth1 at a lan member in eth1's subnet"
ok "multicast leaves through the chosen adapter only"
