# Sourced by the end-to-end tests: each test gets a private tmux server
# (its own socket and configuration), runs a program in a pane of a given
# size, types keys into it and reads the pane's text back.
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_init "$1"                       # $1: the home directory (the binaries)
#   e2e_start 80 25 "$E2E_HOME/keyprobe"
#   e2e_wait_for "keyboard:" || e2e_fail "keyprobe did not start"
#   e2e_keys Up F1 M-x                  # tmux key names
#   e2e_type "é"                        # literal text
#   e2e_capture                         # the pane's text now
#   status=$(e2e_wait_exit)             # the program's exit status
#
# The pane stays after its program ends (remain-on-exit), so its last screen,
# its terminal modes and its exit status can still be read. The server and
# the scratch folder go away when the test's shell exits.

E2E_TIMEOUT=${E2E_TIMEOUT:-10}

e2e_init() {
  E2E_HOME=$(cd "${1:?e2e_init needs the home directory}" && pwd)
  command -v tmux >/dev/null 2>&1 || { echo "FAIL: tmux is not installed" >&2; exit 1; }
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/pw-e2e.XXXXXX")
  E2E_SOCKET="pw-e2e-$$-${RANDOM}"
  E2E_CONF="$E2E_TMP/tmux.conf"
  E2E_TARGET=e2e
  # tmux 3.3 holds a lone Esc for 500 ms unless told otherwise.
  cat >"$E2E_CONF" <<'CONF'
set -g escape-time 0
set -g status off
set -g remain-on-exit on
set -g history-limit 1000
CONF
  printf '"$@"\necho $? >%q.new && mv %q.new %q\n' "$E2E_TMP/status" "$E2E_TMP/status" \
    "$E2E_TMP/status" >"$E2E_TMP/run"
  trap e2e_cleanup EXIT
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  # The editors of a test listen for viewers in a folder of the test's own.
  export XDG_RUNTIME_DIR="$E2E_TMP/xdg"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset TMUX
}

e2e_cleanup() {
  [ -n "${E2E_SOCKET:-}" ] && tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  [ -n "${E2E_TMP:-}" ] && rm -rf "$E2E_TMP"
  return 0
}

e2e_tmux() { tmux -L "$E2E_SOCKET" -f "$E2E_CONF" "$@"; }

# e2e_start COLUMNS ROWS COMMAND [ARGUMENTS...]: a fresh server whose one
# pane runs the command (with a UTF-8 locale) in a terminal of that size.
# A small shell runs it and writes its exit status down, because tmux 3.3
# does not always record a dead pane's status.
e2e_start() {
  local columns=$1 rows=$2
  shift 2
  local command word
  command="exec env LANG=C.UTF-8 LC_ALL=C.UTF-8 /bin/sh $(printf '%q' "$E2E_TMP/run")"
  for word in "$@"; do command+=" $(printf '%q' "$word")"; done
  rm -f "$E2E_TMP/status"
  e2e_tmux kill-server >/dev/null 2>&1 || true
  # A server that is still shutting down can refuse the first attempt.
  local attempt
  for attempt in 1 2 3 4 5; do
    e2e_tmux new-session -d -s "$E2E_TARGET" -x "$columns" -y "$rows" -c "$E2E_TMP" "$command" \
      2>/dev/null && return 0
    sleep 0.2
  done
  e2e_tmux new-session -d -s "$E2E_TARGET" -x "$columns" -y "$rows" -c "$E2E_TMP" "$command"
}

# Key names as tmux knows them (Up, F1, C-a, M-x, BTab, KP-, ...).
e2e_keys() { e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }
# Text sent as it stands, byte for byte in UTF-8.
e2e_type() { e2e_tmux send-keys -t "$E2E_TARGET" -l -- "$1"; }

# The pane's screen as text (the alternate screen while it is shown); more
# capture-pane options may follow (-S - for the scrolled-off lines too).
e2e_capture() { e2e_tmux capture-pane -p -t "$E2E_TARGET" "$@"; }

# A tmux format of the pane, e.g. e2e_format '#{alternate_on}'.
e2e_format() { e2e_tmux display-message -p -t "$E2E_TARGET" "$1"; }

# e2e_wait_for TEXT [SECONDS]: true once the screen shows TEXT.
e2e_wait_for() {
  local text=$1 limit=${2:-$E2E_TIMEOUT} waited=0
  while ! e2e_capture | grep -qF -- "$text"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 10)) ] && return 1
  done
  return 0
}

# e2e_wait_file PATH [SECONDS]: true once PATH exists (a program's output).
e2e_wait_file() {
  local limit=${2:-60} waited=0
  until [ -e "$1" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 10)) ] && return 1
  done
  return 0
}

# e2e_wait_editor TEXT [SECONDS]: waits until the editor's own screen (the
# alternate screen) is shown again and holds TEXT, as after a program it
# ran; fails the test otherwise.
# Back from a program the status line tells how it ended; when TEXT is not
# that message, a step right and back brings the status text again.
e2e_wait_editor() {
  local text=$1 limit=${2:-60} waited=0 nudged=0 screen
  for (( ; ; )); do
    # One look serves both tests, so that a message that arrives between
    # them is not stepped away from.
    if [ "$(e2e_format '#{alternate_on}')" = 1 ]; then
      screen=$(e2e_capture)
      grep -qF -- "$text" <<<"$screen" && return 0
      if [ "$nudged" = 0 ] &&
        tail -n 1 <<<"$screen" | grep -qE 'ended (normally|with)|: (no log|no problems|.*\(Alt\+F9\))'; then
        e2e_keys Right Left
        nudged=1
      fi
    fi
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 10)) ] && e2e_fail "the editor did not show $text"
  done
}

# e2e_wait_gone TEXT [SECONDS]: true once the screen no longer shows TEXT.
e2e_wait_gone() {
  local text=$1 limit=${2:-$E2E_TIMEOUT} waited=0
  while e2e_capture | grep -qF -- "$text"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 10)) ] && return 1
  done
  return 0
}

# e2e_wait_exit [SECONDS]: waits for the program to end and prints its exit
# status (128 + n when signal n ended it); fails when it still runs then.
e2e_wait_exit() {
  local limit=${1:-$E2E_TIMEOUT} waited=0
  while [ ! -f "$E2E_TMP/status" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 10)) ] && return 1
  done
  cat "$E2E_TMP/status"
}

# The process id of the program (the child of the pane's shell).
e2e_pid() {
  local shell stat rest
  shell=$(e2e_format '#{pane_pid}')
  for stat in /proc/[0-9]*/stat; do
    read -r rest <"$stat" 2>/dev/null || continue
    rest=${rest##*) }          # after the command name, which may hold spaces
    set -- $rest
    if [ "$2" = "$shell" ]; then
      stat=${stat#/proc/}
      echo "${stat%/stat}"
      return 0
    fi
  done
  return 1
}

# e2e_fail MESSAGE: reports the failure with the screen as it is, and ends the test.
e2e_fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  e2e_capture -S -50 >&2 || true
  echo "--------------" >&2
  exit 1
}
