#!/usr/bin/env bash
# A fleet-sized lab: 100 hosts are added quickly, all answer, and down is quick too.
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

count=100
"$NETLAB" adapter "$LAB" eth0 lan 10.20.255.1/16
start=$(date +%s%N)
for ((i = 1; i <= count; i++)); do
  "$NETLAB" host "$LAB" "cam$i" lan "10.20.$((i / 200)).$((i % 200 + 1))/16"
done
add_ms=$((($(date +%s%N) - start) / 1000000))
echo "adding $count hosts took $add_ms ms"
((add_ms < 60000)) || fail "adding $count hosts took $add_ms ms"

silent=()
for ((i = 1; i <= count; i++)); do
  pings pc "10.20.$((i / 200)).$((i % 200 + 1))" || silent+=("cam$i")
done
((${#silent[@]} == 0)) || fail "hosts that do not answer: ${silent[*]}"
ok "$count hosts added in $add_ms ms, every one answers"

# A broadcast reaches the first, a middle and the last port of the big segment.
for h in cam1 cam50 "cam$count"; do listen "$h" "$WORK/bc_$h" --port 6666 --timeout 5; done
send pc --bind 10.20.255.1 --broadcast --to 255.255.255.255:6666 fleet
collect
for h in cam1 cam50 "cam$count"; do expect_received "$WORK/bc_$h" "10.20.255.1 fleet" "broadcast to $h"; done
ok "a broadcast crosses the $count-port segment"

start=$(date +%s%N)
"$NETLAB" down "$LAB"
down_ms=$((($(date +%s%N) - start) / 1000000))
echo "down of $((count + 2)) namespaces took $down_ms ms"
[[ -z $(lab_netns "$LAB") ]] || fail "namespaces left after down"
((down_ms < 30000)) || fail "down took $down_ms ms"
ok "down of a $count-host lab in $down_ms ms"
