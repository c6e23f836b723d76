# Helpers shared by the network lab tests. Each test script runs under with-lab
# (LAB and NETLAB exported) and sources this file.
set -euo pipefail

: "${LAB:?run this test under tests/netlab/with-lab}"
: "${NETLAB:?run this test under tests/netlab/with-lab}"

TESTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WITH_LAB=$(dirname "$NETLAB")/with-lab
PY=/usr/bin/python3
UDP=$TESTS_DIR/udp.py
WORK=$(mktemp -d)
LISTENERS=()
OWN_LABS=()

on_exit() {
  local pid lab
  for pid in "${LISTENERS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for lab in "${OWN_LABS[@]}"; do "$NETLAB" down "$lab" >/dev/null 2>&1 || true; done
  rm -rf "$WORK"
}
trap on_exit EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

ok() {
  echo "ok - $*"
}

# True when the process has ended (gone, or a zombie waiting for its parent).
process_gone() { # PID
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [[ ${stat:0:1} == Z ]]
}

wait_gone() { # PID SECONDS
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    process_gone "$1" && return 0
    sleep 0.1
  done
  return 1
}

wait_for_file() { # FILE SECONDS
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    [[ -e $1 ]] && return 0
    sleep 0.1
  done
  fail "timed out waiting for $1"
}

# A further lab owned by this test, removed when the test ends however it ends.
own_lab() { # NAME [UP-OPTIONS...]
  OWN_LABS+=("$1")
  "$NETLAB" up "$@"
}

# Namespaces of a lab, from the kernel's list.
lab_netns() { # LAB
  ip netns list | awk '{print $1}' | grep "^$1-" || true
}

# Runs a UDP listener in HOST ("pc" or a host name) in the background, writing what it
# receives to OUT; returns once the socket is bound (and has joined its group).
listen() { # HOST OUT RECV-ARGS...
  local host=$1 out=$2
  shift 2
  local ready
  ready=$(mktemp -u "$WORK/ready.XXXXXX")
  timeout 30 "$NETLAB" exec "$LAB" "$host" "$PY" "$UDP" recv --ready "$ready" "$@" >"$out" &
  LISTENERS+=("$!")
  wait_for_file "$ready" 10
}

# Waits for every running listener to finish (each is bounded by its --timeout).
collect() {
  local pid
  for pid in "${LISTENERS[@]}"; do wait "$pid" || true; done
  LISTENERS=()
}

send() { # HOST SEND-ARGS...
  local host=$1
  shift
  timeout 10 "$NETLAB" exec "$LAB" "$host" "$PY" "$UDP" send "$@"
}

# OUT must hold exactly the line "SOURCE MESSAGE".
expect_received() { # OUT LINE WHAT
  [[ $(cat "$1") == "$2" ]] || fail "$3: expected '$2', got '$(cat "$1")'"
}

expect_nothing() { # OUT WHAT
  [[ ! -s $1 ]] || fail "$2: expected nothing, got '$(cat "$1")'"
}

# HOST gets an echo reply from ADDRESS, asking once a second for up to 5 s (a failed
# address resolution just before may hold back the first requests).
pings() { # HOST ADDRESS
  timeout 10 "$NETLAB" exec "$LAB" "$1" ping -n -c 1 -w 5 "$2" >/dev/null 2>&1
}

# HOST gets no reply from ADDRESS to one echo request within 2 s.
no_answer() { # HOST ADDRESS
  ! timeout 10 "$NETLAB" exec "$LAB" "$1" ping -n -c 1 -W 2 "$2" >/dev/null 2>&1
}
