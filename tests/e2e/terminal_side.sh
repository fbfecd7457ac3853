#!/usr/bin/env bash
# The terminal side: a terminal that cannot place its cursor is refused; a
# stop (kill -TSTP) gives the terminal back and a continue (kill -CONT)
# takes it again and redraws; a terminal's late answer typed between keys
# never reaches the text.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf 'some text\n' >"$E2E_TMP/doc.tex"

# 1. TERM=dumb and no TERM at all: a message and exit status 1.
for term in dumb ""; do
  code=0
  TERM=$term "$E2E_HOME/pw" "$E2E_TMP/doc.tex" </dev/null >"$E2E_TMP/out" 2>&1 || code=$?
  grep -q "Penwright needs a full-screen terminal" "$E2E_TMP/out" ||
    e2e_fail "with TERM='$term' pw said: $(cat "$E2E_TMP/out")"
  [ "$code" = 1 ] || e2e_fail "exit status $code with TERM='$term'"
done

# The editor's process: the launcher's child, below the pane's shell.
editor_pid() {
  local shell launcher
  shell=$(e2e_format '#{pane_pid}')
  launcher=$(ps -o pid= --ppid "$shell" | head -n1 | tr -d ' ')
  ps -o pid= --ppid "$launcher" | head -n1 | tr -d ' '
}

# stopped PID: waits until the process is stopped and the terminal is the
# shell's again, with the editor's modes off.
stopped() {
  local waited=0
  until ps -o stat= -p "$1" | grep -q T && [ "$(e2e_format '#{alternate_on}')" = 0 ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge 100 ] && e2e_fail "not stopped with the shell's screen: $(ps -o stat= -p "$1")"
  done
  [ "$(e2e_format '#{mouse_any_flag}#{keypad_flag}')" = 00 ] ||
    e2e_fail "modes left on while stopped: $(e2e_format '#{mouse_any_flag}#{keypad_flag}')"
}

# 2. Stop and continue: the editor alone (kill -TSTP PID), then the whole
# job as a shell's job control stops it (the launcher stops after the
# editor gave the terminal back).
e2e_start 80 25 "$E2E_HOME/pw" doc.tex
e2e_wait_for "some text" || e2e_fail "doc.tex not shown"
pid=$(editor_pid)
[ -n "$pid" ] || e2e_fail "no editor process"
kill -TSTP "$pid"
stopped "$pid"
kill -CONT "$pid"
e2e_wait_editor "some text" 20
e2e_keys x
e2e_wait_for "xsome text" || e2e_fail "typing after the continue did not show"
job=$(e2e_format '#{pane_pid}')
launcher=$(ps -o pid= --ppid "$job" | head -n1 | tr -d ' ')
kill -TSTP -- "-$job"
stopped "$pid"
stopped "$launcher"
kill -CONT -- "-$job"
e2e_wait_editor "xsome text" 20

# 3. A late colour answer between typed keys.
e2e_type "a"
e2e_type $'\e]11;rgb:0000/0000/0000\e\\'
e2e_type "b"
e2e_wait_for "xabsome text" || e2e_fail "typing around the answer: $(e2e_capture | head -3)"
e2e_keys S-F4
code=$(e2e_wait_exit) || e2e_fail "pw did not end"
[ "$code" = 0 ] || e2e_fail "exit status $code"
[ "$(head -n1 "$E2E_TMP/doc.tex")" = "xabsome text" ] ||
  e2e_fail "the saved file holds: $(head -n1 "$E2E_TMP/doc.tex")"

# 4. From an interactive shell, a stop sent to the editor alone stops the
# whole job: the shell reports it and takes the terminal, and fg gives the
# editor the terminal again.
e2e_start 80 25 env PS1='shell> ' bash --norc --noprofile -i
e2e_wait_for "shell>" || e2e_fail "no shell prompt"
e2e_type "$E2E_HOME/pw doc.tex"
e2e_keys Enter
e2e_wait_editor "xabsome text" 20
shell=$(ps -o pid= --ppid "$(e2e_format '#{pane_pid}')" | head -n1 | tr -d ' ')
launcher=$(ps -o pid= --ppid "$shell" | head -n1 | tr -d ' ')
pid=$(ps -o pid= --ppid "$launcher" | head -n1 | tr -d ' ')
[ -n "$pid" ] || e2e_fail "no editor process below the shell"
kill -TSTP "$pid"
stopped "$pid"
e2e_wait_for "Stopped" || e2e_fail "the shell did not get the terminal back: $(e2e_capture | tail -3)"
e2e_type "fg"
e2e_keys Enter
e2e_wait_editor "xabsome text" 20
e2e_keys Home y
e2e_wait_for "yxabsome text" || e2e_fail "typing after fg did not show"
e2e_keys S-F4
waited=0
while kill -0 "$launcher" 2>/dev/null; do
  sleep 0.1
  waited=$((waited + 1))
  [ "$waited" -ge 100 ] && e2e_fail "pw did not end after Shift+F4"
done
[ "$(head -n1 "$E2E_TMP/doc.tex")" = "yxabsome text" ] ||
  e2e_fail "the saved file holds: $(head -n1 "$E2E_TMP/doc.tex")"
echo "PASS"
