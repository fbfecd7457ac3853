#!/usr/bin/env bash
# Nothing typed is lost when the editor does not end in order: a kill
# (TERM or INT), a hang-up, the launcher killed, or kill -9 after an idle
# moment. The next start offers the edits back with their undo history,
# and no temporary file stays behind.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
unset TMP
mkdir -p "$HOME" "$TMPDIR"
doc="$E2E_TMP/doc.tex"
after='st=$?; sleep ${PAUSE:-0}; echo "status=$st"; stty -a | tr " " "\n" | grep -E "^-?(icanon|echo)$" | tr "\n" " "; echo; echo DONE'

# This test's editor: its profile lies in this test's own folder.
editor_pid() { pgrep -f -- "/I=$XDG_CONFIG_HOME/" || true; }

start_editing() {
  rm -rf "$XDG_CONFIG_HOME"  # each case from a first start
  printf 'line one\nline two\n' >"$doc"
  e2e_start 80 25 env PAUSE="${3:-0}" sh -c "$E2E_HOME/pw $doc; $after"
  e2e_wait_for "line one" || e2e_fail "$1: the editor did not show the file"
  e2e_type "$2"
  e2e_wait_for "$2line one" || e2e_fail "$1: the typing did not arrive"
}

# The run ended without the exit: the terminal is the shell's again, the
# file on disk is untouched, and the editor is gone.
expect_ended() {
  local what=$1 status=$2
  e2e_wait_for DONE || e2e_fail "$what: pw did not end"
  local screen
  screen=$(e2e_capture -S -)
  grep -q "status=$status" <<<"$screen" || e2e_fail "$what: the exit status is not $status"
  grep -q "icanon echo" <<<"$screen" || e2e_fail "$what: the terminal was left in raw mode"
  [ "$(e2e_format '#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}')" = "0 0 0" ] ||
    e2e_fail "$what: terminal modes left on"
  [ "$(cat "$doc")" = "$(printf 'line one\nline two')" ] || e2e_fail "$what: the file was changed"
  [ -z "$(editor_pid)" ] || e2e_fail "$what: an editor still runs"
}

# The next start asks about the file; answer is Return (Yes) or n (No).
# With Yes the text comes back, modified, with its undo: Ctrl+Backspace
# (C-h) undoes the typing. The editor is then left without saving.
expect_offer() {
  local what=$1 typed=$2 answer=$3
  e2e_start 80 25 sh -c "$E2E_HOME/pw; $after"
  e2e_wait_for "Recover them?" || e2e_fail "$what: the edits were not offered back"
  e2e_capture | grep -qF "doc.tex" || e2e_fail "$what: the question does not name the file"
  if [ "$answer" = yes ]; then
    e2e_keys Enter
    e2e_wait_for "${typed}line one" || e2e_fail "$what: the edits did not come back"
    e2e_keys C-h
    e2e_wait_gone "${typed}line one" || e2e_fail "$what: the edits came back without their undo"
    e2e_wait_for "line one" || e2e_fail "$what: undo lost the line"
    e2e_keys M-F4
    e2e_wait_for "Discard the changes to" || e2e_fail "$what: the recovered buffer is not modified"
    e2e_keys y
  else
    e2e_keys n
    e2e_wait_for "line one" || e2e_fail "$what: the file did not load from disk"
    e2e_capture | grep -qF "${typed}line one" && e2e_fail "$what: No kept the edits"
    e2e_keys M-F4
  fi
  e2e_wait_for DONE || e2e_fail "$what: pw did not end"
  leftovers=$(find "$TMPDIR" -name 'pw*.tmp' | wc -l)
  [ "$leftovers" = 0 ] || e2e_fail "$what: temporary files left behind: $(ls "$TMPDIR")"
}

# 1. SIGTERM to pw.ovl: the state is written, the editor ends with 128 + 15.
start_editing SIGTERM ABC
kill -TERM "$(editor_pid)"
expect_ended SIGTERM 143
expect_offer SIGTERM ABC yes

# 2. A hang-up (the terminal window closed): the same, with 128 + 1.
start_editing SIGHUP DEF
kill -HUP "$(editor_pid)"
expect_ended SIGHUP 129
expect_offer SIGHUP DEF no

# 2a. The terminal itself closed (the window killed): its hang-up reaches
# the editor directly and through the launcher; the editor saves once.
start_editing "closed terminal" VWX
e2e_tmux kill-server
waited=0
while [ -n "$(editor_pid)" ]; do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 100 ] && e2e_fail "closed terminal: the editor still runs"
done
expect_offer "closed terminal" VWX yes

# 2b. SIGINT (kill -INT; Ctrl+C itself is a key in the editor): 128 + 2.
start_editing SIGINT MNO
kill -INT "$(editor_pid)"
expect_ended SIGINT 130
expect_offer SIGINT MNO yes

# 3. The launcher killed outright: the editor hears it, writes its state
# and ends instead of drawing its clock over the shell. The shell goes on
# at once; it looks at the terminal once the editor had its moment.
start_editing launcher GHI 1
editor=$(editor_pid)
launcher=$(ps -o ppid= -p "$editor" | tr -d ' ')
kill -KILL "$launcher"
expect_ended "launcher killed" 137
sleep 1.2
e2e_capture | grep -qE '[0-9]{2}:[0-9]{2}\.[0-9]{2}' && e2e_fail "a clock is drawn over the shell"
expect_offer "launcher killed" GHI yes

# 4. kill -9 of the editor after an idle moment: the image written while
# idle carries the edits.
start_editing "kill -9" JKL
sleep 3
kill -KILL "$(editor_pid)"
expect_ended "kill -9" 137
expect_offer "kill -9" JKL yes
# 5. Two editors on one profile: the second finds the first still running
# and neither offers nor deletes its files; each exit deletes only its own.
start_editing "first of two" PQR
sleep 3  # the first editor's idle write names its files in the profile
first_files=$(ls "$TMPDIR" | grep -c '^pw.*\.tmp$' || true)
[ "$first_files" -ge 1 ] || e2e_fail "the first editor named no temporary file"
printf 'other\n' >"$E2E_TMP/other.tex"
e2e_tmux new-window -t "$E2E_TARGET" -n second -c "$E2E_TMP" \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 sh -c '$E2E_HOME/pw $E2E_TMP/other.tex; echo SECOND-DONE'"
E2E_TARGET=e2e:second
e2e_wait_for "other" || e2e_fail "the second editor did not start"
e2e_capture | grep -qF "Recover them?" && e2e_fail "the second editor offered the first one's edits"
e2e_type "STU"
e2e_wait_for "STUother" || e2e_fail "the second editor did not take the typing"
sleep 3
e2e_keys M-F4
e2e_wait_for "Discard the changes to" || e2e_fail "the second editor did not ask"
e2e_keys y
# (The shell's line may scroll into the history as the editor leaves the
# alternate screen.)
waited=0
until e2e_capture -S - | grep -qF SECOND-DONE; do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 100 ] && e2e_fail "the second editor did not end"
done
E2E_TARGET=e2e:0
left=$(ls "$TMPDIR" | grep -c '^pw.*\.tmp$' || true)
[ "$left" = "$first_files" ] || e2e_fail "the second editor's exit touched the first one's files"
e2e_capture | grep -qF "PQRline one" || e2e_fail "the first editor lost its text"
e2e_keys M-F4
e2e_wait_for "Discard the changes to" || e2e_fail "the first editor did not ask"
e2e_keys y
e2e_wait_for DONE || e2e_fail "the first editor did not end"
left=$(ls "$TMPDIR" | grep -c '^pw.*\.tmp$' || true)
[ "$left" = 0 ] || e2e_fail "temporary files left after both exits: $(ls "$TMPDIR")"

# 6. Two editors on one profile, one ends in order and the other is killed
# (in both orders): the next start still offers the killed one's edits,
# although the exit rewrote the profile without them.
two_editors() {
  local order=$1 typed=$2
  E2E_TARGET=e2e
  start_editing "$order" "$typed"
  printf 'other\n' >"$E2E_TMP/other.tex"
  e2e_tmux new-window -t "$E2E_TARGET" -n second -c "$E2E_TMP" \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 sh -c '$E2E_HOME/pw $E2E_TMP/other.tex; echo SECOND-DONE'"
  E2E_TARGET=e2e:second
  e2e_wait_for "other" || e2e_fail "$order: the second editor did not start"
  e2e_type "VWX"
  e2e_wait_for "VWXother" || e2e_fail "$order: the second editor did not take the typing"
  sleep 3  # both editors' idle writes
  if [ "$order" = "second ends" ]; then
    e2e_keys M-F4
    e2e_wait_for "Discard the changes to" || e2e_fail "$order: the second editor did not ask"
    e2e_keys y
    until e2e_capture -S - | grep -qF SECOND-DONE; do sleep 0.1; done
    E2E_TARGET=e2e:0
    kill -KILL "$(editor_pid)"
    expect_ended "$order" 137
    E2E_TARGET=e2e
    expect_offer "$order" "$typed" yes
  else
    E2E_TARGET=e2e:0
    e2e_keys M-F4
    e2e_wait_for "Discard the changes to" || e2e_fail "$order: the first editor did not ask"
    e2e_keys y
    e2e_wait_for DONE || e2e_fail "$order: the first editor did not end"
    # The first one is gone: the editor left is the second.
    kill -KILL "$(editor_pid)" || e2e_fail "$order: no second editor to kill"
    E2E_TARGET=e2e:second
    until e2e_capture -S - | grep -qF SECOND-DONE; do sleep 0.1; done
    until [ -z "$(editor_pid)" ]; do sleep 0.1; done
    E2E_TARGET=e2e
    e2e_start 80 25 sh -c "$E2E_HOME/pw; $after"
    e2e_wait_for "Recover them?" || e2e_fail "$order: the second editor's edits were not offered back"
    e2e_capture | grep -qF "other.tex" || e2e_fail "$order: the question does not name other.tex"
    e2e_keys Enter
    e2e_wait_for "VWXother" || e2e_fail "$order: the second editor's edits did not come back"
    e2e_keys M-F4
    e2e_wait_for "Discard the changes to" || e2e_fail "$order: the recovered buffer is not modified"
    e2e_keys y
    e2e_wait_for DONE || e2e_fail "$order: pw did not end"
  fi
}
two_editors "second ends" YZA
two_editors "first ends" BCD
left=$(ls "$TMPDIR" | grep -c '^pw.*\.tmp$' || true)
[ "$left" = 0 ] || e2e_fail "temporary files left after the recoveries: $(ls "$TMPDIR")"
echo "PASS"
