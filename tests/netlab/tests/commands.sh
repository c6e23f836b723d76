#!/usr/bin/env bash
# Running commands in the lab, and refused requests that must leave the lab as it was.
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$NETLAB" adapter "$LAB" eth0 lan 192.168.50.10/24
"$NETLAB" host "$LAB" cam-01 lan 192.168.50.20/24

netns_id() { # NAMESPACE-FILE or /proc/PID/ns/net
  stat -L -c %i "$1"
}
[[ $("$NETLAB" ns "$LAB" pc) == "$LAB-pc" ]] || fail "ns LAB pc"
[[ $("$NETLAB" ns "$LAB" cam-01) == "$LAB-cam-01" ]] || fail "ns LAB cam-01"
! "$NETLAB" ns "$LAB" nobody >/dev/null 2>&1 || fail "ns of a host that does not exist succeeded"
[[ $("$NETLAB" pc "$LAB" sh -c 'stat -L -c %i /proc/$$/ns/net') == $(netns_id "/run/netns/$LAB-pc") ]] ||
  fail "pc does not run its command in the PC namespace"
[[ $("$NETLAB" exec "$LAB" cam-01 sh -c 'stat -L -c %i /proc/$$/ns/net') == $(netns_id "/run/netns/$LAB-cam-01") ]] ||
  fail "exec does not run its command in the host's namespace"
# The PC sees only its own interfaces, also under /sys.
[[ $("$NETLAB" pc "$LAB" ls /sys/class/net | sort | tr '\n' ' ') == "eth0 lo " ]] ||
  fail "the PC namespace shows interfaces other than its own"
set +e
"$NETLAB" pc "$LAB" sh -c 'exit 7'
pc_status=$?
"$NETLAB" exec "$LAB" cam-01 sh -c 'exit 9'
exec_status=$?
set -e
((pc_status == 7 && exec_status == 9)) || fail "exit statuses not passed through: pc $pc_status, exec $exec_status"
ok "pc, exec and ns address the right namespaces and pass exit statuses through"

ports() {
  "$NETLAB" exec "$LAB" sw ip -o link show | grep -c ' port[0-9]*@' || true
}
before_ports=$(ports)
before_ns=$(lab_netns "$LAB" | tr '\n' ' ')
refused() { # WHAT COMMAND...
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then fail "accepted: $what"; fi
  [[ $(ports) == "$before_ports" ]] || fail "switch ports left behind by: $what"
  [[ $(lab_netns "$LAB" | tr '\n' ' ') == "$before_ns" ]] || fail "namespaces changed by: $what"
}
refused "an adapter on a missing segment" "$NETLAB" adapter "$LAB" eth1 nowhere 10.0.0.1/24
refused "a second adapter eth0" "$NETLAB" adapter "$LAB" eth0 lan 10.0.0.1/24
refused "an adapter address the kernel rejects" "$NETLAB" adapter "$LAB" eth1 lan 10.0.0.300/24
refused "a second host cam-01" "$NETLAB" host "$LAB" cam-01 lan 10.0.0.2/24
refused "a host address the kernel rejects" "$NETLAB" host "$LAB" cam-02 lan 10.0.0.300/24
refused "a host on a missing segment" "$NETLAB" host "$LAB" cam-02 nowhere
refused "a host named like the PC" "$NETLAB" host "$LAB" pc lan
refused "a segment named like a switch port" "$NETLAB" segment "$LAB" port3
refused "a lab name with a dash" "$NETLAB" up "$LAB-x"
refused "a second lab with the same name" "$NETLAB" up "$LAB"
[[ -z $("$NETLAB" pc "$LAB" ip link show dev eth1 2>/dev/null) ]] || fail "a refused adapter left eth1 behind"
pings pc 192.168.50.20 || fail "the lab stopped working after refused requests"
ok "refused requests leave no interface, port or namespace behind"
