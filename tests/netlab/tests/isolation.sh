#!/usr/bin/env bash
# Nothing of a lab ever shows up in the root namespace: not while it is built, used
# or torn down. Lab addresses come from 198.18.0.0/15, which no real network uses.
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

root_links() { ip -o link show | awk -F': ' '{print $2}' | sed 's/@.*//' | sort; }
root_routes() { ip -4 route show table all | sort; }
links_before=$(root_links)
routes_before=$(root_routes)

# Every link and address change in the root namespace while the labs come and go.
timeout 60 ip -o monitor link address >"$WORK/monitor" 2>&1 &
monitor=$!
sleep 0.5

other=${LAB}i
own_lab "$other"
for lab in "$LAB" "$other"; do
  "$NETLAB" segment "$lab" labseg
  "$NETLAB" adapter "$lab" labnic0 lan 198.18.1.10/24 --dhcp 600 --gateway 198.18.1.1
  "$NETLAB" adapter "$lab" labnic1 labseg 198.18.2.10/24
  "$NETLAB" host "$lab" labgw lan 198.18.1.1/24
  "$NETLAB" host "$lab" labcam labseg 198.18.2.20/24
done
pings pc 198.18.2.20 || fail "the lab does not work"
listen labcam "$WORK/bc" --port 6666 --timeout 5
send pc --bind 198.18.2.10 --broadcast --to 255.255.255.255:6666 probe
collect
expect_received "$WORK/bc" "198.18.2.10 probe" "broadcast inside the lab"
links_during=$(root_links)
"$NETLAB" down "$other"
sleep 0.5
kill "$monitor"
wait "$monitor" || true

[[ $links_during == "$links_before" ]] || fail "root interfaces changed while the labs were up: $links_during"
[[ $(root_links) == "$links_before" ]] || fail "root interfaces changed: $(root_links)"
[[ $(root_routes) == "$routes_before" ]] || fail "root routes changed"
! grep -q ' 198\.1[89]\.' <<<"$(ip -4 -o addr show)" || fail "a lab address is in the root namespace"
if grep -E '198\.1[89]\.|labnic|labseg|labgw|labcam|port[0-9]|lan' "$WORK/monitor"; then
  fail "the root namespace saw lab links or addresses (above)"
fi
ok "no lab interface, address or route ever appears in the root namespace"
