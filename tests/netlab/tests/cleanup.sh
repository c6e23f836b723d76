#!/usr/bin/env bash
# Tearing labs down: down, sweep, and with-lab on success, failure and signals.
# Builds labs of its own, named after this run's LAB so that they cannot collide.
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

expect_lab_gone() { # LAB WHAT
  [[ -z $(lab_netns "$1") ]] || fail "$2: namespaces left: $(lab_netns "$1" | tr '\n' ' ')"
  [[ ! -e /run/netlab/$1 ]] || fail "$2: state folder /run/netlab/$1 left"
  ! grep -qx "$1" <<<"$("$NETLAB" list)" || fail "$2: netlab list still shows $1"
}

expect_all_gone() { # WHAT PID...
  local what=$1 pid
  shift
  for pid in "$@"; do
    wait_gone "$pid" 5 || fail "$what: process $pid still runs"
  done
}

# --- down kills what runs inside, including a process that ignores SIGTERM --------
lab=${LAB}d
own_lab "$lab"
grep -qx "$lab" <<<"$("$NETLAB" list)" || fail "netlab list does not show a new lab"
"$NETLAB" adapter "$lab" eth0 lan 10.0.0.1/24
"$NETLAB" host "$lab" h lan 10.0.0.2/24
"$NETLAB" pc "$lab" sleep 300 >/dev/null 2>&1 &
p1=$!
"$NETLAB" exec "$lab" h sleep 300 >/dev/null 2>&1 &
p2=$!
"$NETLAB" exec "$lab" h bash -c 'trap "" TERM; while :; do sleep 1; done' >/dev/null 2>&1 &
p3=$!
"$NETLAB" exec "$lab" sw sleep 300 >/dev/null 2>&1 &
p4=$!
sleep 0.5
"$NETLAB" down "$lab"
expect_all_gone "down" "$p1" "$p2" "$p3" "$p4"
expect_lab_gone "$lab" "down"
"$NETLAB" down "$lab" || fail "a second down failed"
"$NETLAB" down "${LAB}never" || fail "down of a lab that never existed failed"
ok "down kills every process in the lab, removes it, and may be repeated"

# --- down of a half-built or half-removed lab --------------------------------------
lab=${LAB}h
own_lab "$lab"
"$NETLAB" host "$lab" h lan
ip netns del "$lab-sw"
ip netns add "$lab-stray"
"$NETLAB" down "$lab" || fail "down of a half-built lab failed"
expect_lab_gone "$lab" "half-built lab"
ok "down removes a half-built lab, including namespaces it did not record"

# --- sweep removes labs whose owner is gone, and only those ------------------------
sleep 300 >/dev/null 2>&1 &
owner=$!
dead=${LAB}s
alive=${LAB}a
reused=${LAB}r
own_lab "$dead" --owner "$owner"
"$NETLAB" host "$dead" h lan
"$NETLAB" exec "$dead" h sleep 300 >/dev/null 2>&1 &
inside=$!
own_lab "$alive"
own_lab "$reused"
# The owner's PID still exists, but as another process (PID reused).
echo "$$ 1" >"/run/netlab/$reused/owner"
kill "$owner"
wait "$owner" || true
"$NETLAB" sweep
expect_lab_gone "$dead" "sweep"
expect_all_gone "sweep" "$inside"
expect_lab_gone "$reused" "sweep of a lab whose owner PID was reused"
[[ -n $(lab_netns "$alive") ]] || fail "sweep removed a lab whose owner lives"
"$NETLAB" down "$alive"
ok "sweep downs the labs whose owner died, and keeps the others"

# --- with-lab ----------------------------------------------------------------------
# CMD for the runs below: records its lab, starts processes in the lab, signals ready.
# Its own PID is among those that must end: it runs on the host, outside the lab.
cmd='echo "$LAB" >"$OUT.lab"
  echo $$ >>"$OUT.pids"
  "$NETLAB" host "$LAB" h lan 10.0.0.2/24
  "$NETLAB" pc "$LAB" sleep 300 >/dev/null 2>&1 & echo $! >>"$OUT.pids"
  "$NETLAB" exec "$LAB" h sleep 300 >/dev/null 2>&1 & echo $! >>"$OUT.pids"
  [ -n "$LAB" ] && [ -x "$NETLAB" ] && touch "$OUT.ready"
  '

export OUT=$WORK/fail
set +e
"$WITH_LAB" --name-prefix w -- bash -c "$cmd exit 3"
status=$?
set -e
((status == 3)) || fail "with-lab returned $status for a command that exited with 3"
[[ -e $OUT.ready ]] || fail "with-lab did not export LAB and NETLAB"
mapfile -t pids <"$OUT.pids"
expect_all_gone "with-lab after a failed command" "${pids[@]}"
expect_lab_gone "$(cat "$OUT.lab")" "with-lab after a failed command"
ok "with-lab returns the command's status and removes the lab when it fails"

# Background jobs of a script ignore SIGINT; give with-lab its default back.
for sig in TERM INT; do
  export OUT=$WORK/sig$sig
  env --default-signal=INT "$WITH_LAB" --name-prefix w -- bash -c "$cmd wait" &
  wl=$!
  wait_for_file "$OUT.ready" 20
  mapfile -t pids <"$OUT.pids"
  kill -s "$sig" "$wl"
  wait_gone "$wl" 20 || fail "with-lab did not end after SIG$sig"
  set +e
  wait "$wl"
  status=$?
  set -e
  expected=$((128 + $(kill -l "$sig")))
  ((status == expected)) || fail "with-lab ended with $status after SIG$sig, expected $expected"
  expect_all_gone "with-lab after SIG$sig" "${pids[@]}"
  expect_lab_gone "$(cat "$OUT.lab")" "with-lab after SIG$sig"
done
ok "with-lab removes the lab when it gets SIGTERM or SIGINT"

# A with-lab killed outright leaves its lab to the next sweep (this one, or that of
# a with-lab starting at the same time).
export OUT=$WORK/kill
"$WITH_LAB" --name-prefix w -- bash -c "$cmd wait" &
wl=$!
wait_for_file "$OUT.ready" 20
mapfile -t pids <"$OUT.pids"
kill -KILL "$wl"
wait "$wl" || true
killed_lab=$(cat "$OUT.lab")
"$NETLAB" sweep
expect_all_gone "sweep after a killed with-lab" "${pids[@]}"
expect_lab_gone "$killed_lab" "sweep after a killed with-lab"
ok "sweep removes the lab of a with-lab that was killed outright"
