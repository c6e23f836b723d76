#!/usr/bin/env bash
# Adapter and host addressing: leased and static addresses, gateways, MAC addresses,
# hosts with several or no addresses.
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$NETLAB" adapter "$LAB" eth0 lan 192.168.50.10/24 --dhcp 3600 --gateway 192.168.50.1
"$NETLAB" adapter "$LAB" eth1 lan 10.10.0.10/16 --gateway 10.10.0.1 --mac 02:00:5e:00:00:11
# The gateway also holds an address beyond it (documentation range, lab only).
"$NETLAB" host "$LAB" gw lan 192.168.50.1/24 198.51.100.1/24

# One line per IPv4 address: IFNAME ADDRESS/LEN BROADCAST VALID-LIFETIME DYNAMIC
pc_addresses() {
  "$NETLAB" pc "$LAB" ip -j -4 addr show | "$PY" -c '
import json, sys
for link in json.load(sys.stdin):
    for a in link.get("addr_info", []):
        print(link["ifname"], "%s/%d" % (a["local"], a["prefixlen"]), a.get("broadcast", "-"),
              a["valid_life_time"], "dynamic" if a.get("dynamic") else "permanent")'
}
addresses=$(pc_addresses)
read -r _ cidr brd valid kind < <(grep '^eth0 ' <<<"$addresses")
[[ $cidr == 192.168.50.10/24 && $brd == 192.168.50.255 ]] || fail "eth0 address: $cidr brd $brd"
[[ $kind == dynamic ]] || fail "the leased address on eth0 is $kind"
((valid > 3500 && valid <= 3600)) || fail "the leased address on eth0 has lifetime $valid"
details=$("$NETLAB" pc "$LAB" ip -d addr show dev eth0)
grep -q 'valid_lft 3[0-9]*sec' <<<"$details" || fail "ip -d addr shows no finite lifetime on eth0: $details"
read -r _ cidr brd valid kind < <(grep '^eth1 ' <<<"$addresses")
[[ $cidr == 10.10.0.10/16 && $brd == 10.10.255.255 ]] || fail "eth1 address: $cidr brd $brd"
[[ $kind == permanent && $valid == 4294967295 ]] || fail "the static address on eth1 is $kind, lifetime $valid"
ok "--dhcp gives a finite, non-permanent lifetime; a static address is permanent"

[[ $("$NETLAB" pc "$LAB" cat /sys/class/net/eth1/address) == 02:00:5e:00:00:11 ]] ||
  fail "eth1 does not carry the MAC address it was given"
defaults=$("$NETLAB" pc "$LAB" ip -4 route show default)
grep -q '^default via 192.168.50.1 dev eth0 ' <<<"$defaults" || fail "no default route via eth0: $defaults"
grep -q '^default via 10.10.0.1 dev eth1 ' <<<"$defaults" || fail "no default route via eth1: $defaults"
pings pc 198.51.100.1 || fail "an address beyond the gateway is not reachable"
ok "adapters carry their MAC and gateways; traffic goes through the gateway"

"$NETLAB" host "$LAB" multi lan 192.168.50.30/24 192.168.50.31/24 --gateway 192.168.50.1
pings pc 192.168.50.30 && pings pc 192.168.50.31 || fail "a host with two addresses does not answer on both"
pings multi 198.51.100.1 || fail "a host's --gateway route does not work"
ok "a host answers on every address it was given and routes through its gateway"

# A host without an address, as a camera simulator gets it, configures itself later.
"$NETLAB" host "$LAB" bare lan
[[ -z $("$NETLAB" exec "$LAB" bare ip -4 -o addr show dev eth0) ]] || fail "an address-less host has an address"
no_answer pc 192.168.50.40 || fail "192.168.50.40 answered before anyone took it"
"$NETLAB" exec "$LAB" bare ip addr add 192.168.50.40/24 dev eth0
pings pc 192.168.50.40 || fail "a host that set its own address does not answer"
ok "a host without addresses is up and can take one itself"

# Addresses are usable at once: no address of a new adapter or host waits for
# duplicate address detection (which would hold IPv6 link-local ones for a second).
"$NETLAB" adapter "$LAB" eth2 lan 192.168.50.12/24
"$NETLAB" host "$LAB" fresh lan 192.168.50.50/24
# The kernel adds the link-local address when it handles the carrier event, which it may
# hold back for up to a second (longer on a busy machine); wait for it, then look.
link_local=
for ((i = 0; i < 50; i++)); do
  link_local=$("$NETLAB" exec "$LAB" fresh ip -6 addr show dev eth0 scope link)
  [[ -n $link_local ]] && break
  sleep 0.1
done
[[ -n $link_local ]] || fail "a new host has no IPv6 link-local address to check"
tentative=$("$NETLAB" pc "$LAB" ip addr show dev eth2 tentative)$("$NETLAB" exec "$LAB" fresh ip addr show tentative)
[[ -z $tentative ]] || fail "tentative addresses right after creation: $tentative"
ok "no tentative addresses right after creation"
