#!/usr/bin/env bash
# Concurrent with-lab runs get distinct labs, do not sweep each other's labs while
# they are being built, and traffic in one lab never reaches another although all use
# the same addresses and interface names.
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

runs=6
# Each run: a PC and one host with the same addresses in every lab; the host listens
# for broadcasts a while, the PC sends one tagged with its lab's name.
cmd='set -e
  "$NETLAB" adapter "$LAB" eth0 lan 192.168.50.10/24
  "$NETLAB" host "$LAB" cam lan 192.168.50.20/24
  "$NETLAB" pc "$LAB" ping -c 1 -W 2 192.168.50.20 >/dev/null
  timeout 20 "$NETLAB" exec "$LAB" cam /usr/bin/python3 "$UDP" recv --port 6666 --count 10 \
    --timeout 4 --ready "$OUT.ready" >"$OUT.got" &
  for i in $(seq 100); do [ -e "$OUT.ready" ] && break; sleep 0.1; done
  "$NETLAB" pc "$LAB" /usr/bin/python3 "$UDP" send --bind 192.168.50.10 --broadcast \
    --to 255.255.255.255:6666 "$LAB"
  wait
  echo "$LAB" >"$OUT.lab"'
export UDP
pids=()
for ((r = 0; r < runs; r++)); do
  OUT=$WORK/run$r "$WITH_LAB" --name-prefix p -- bash -c "$cmd" &
  pids+=("$!")
done
for ((r = 0; r < runs; r++)); do
  wait "${pids[r]}" || fail "concurrent run $r failed"
done

labs=()
for ((r = 0; r < runs; r++)); do
  lab=$(cat "$WORK/run$r.lab")
  labs+=("$lab")
  expect_received "$WORK/run$r.got" "192.168.50.10 $lab" "run $r (lab $lab) received"
  [[ -z $(lab_netns "$lab") ]] || fail "lab $lab was not removed"
done
[[ $(printf '%s\n' "${labs[@]}" | sort -u | wc -l) == "$runs" ]] || fail "lab names repeat: ${labs[*]}"
ok "$runs concurrent labs: distinct names, each sees only its own traffic, all removed"
