#!/usr/bin/env bash
# What the terminal shows after typing: lines typed with Return in the middle
# of a file (the rows below move down), on past the bottom of the window (the
# window scrolls), lines joined with Backspace (the rows below move up) and
# pages turned. After each step the pane's text rows must be a window of the
# file as it now stands, and Save & Exit must write just that file.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
lines=()
for i in $(seq -w 0 59); do lines+=("line $i of the file, with some words after it"); done
printf '%s\n' "${lines[@]}" >"$E2E_TMP/doc.tex"

# shows_window: the text rows (1-23) show lines[top..top+22] for some top.
shows_window() {
  local top r ok rows
  mapfile -t rows < <(e2e_capture | sed -n '2,24p')
  for ((top = 0; top < ${#lines[@]}; top++)); do
    ok=1
    for ((r = 0; r < 23; r++)); do
      if [ "${rows[r]:-}" != "${lines[top + r]:-}" ]; then
        ok=0
        break
      fi
    done
    [ "$ok" = 1 ] && return 0
  done
  return 1
}

# check_window WHAT: the same, given a moment for the frame to arrive whole.
check_window() {
  local waited=0
  until shows_window; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge 30 ] && e2e_fail "$1: the text rows are no window of the file"
  done
  return 0
}

# wait_cursor LINE COLUMN: waits until the status line shows the cursor
# there (both from 0; the status line counts from 1).
wait_cursor() {
  e2e_wait_for "$(printf 'cursor=(%03d,%05d)' "$(($2 + 1))" "$(($1 + 1))")" ||
    e2e_fail "cursor not at line $1 column $2"
}

e2e_start 80 25 "$E2E_HOME/pw" doc.tex
e2e_wait_for "length=00060" || e2e_fail "doc.tex not shown"

# Five lines after line 10: the rows below move down each time.
e2e_keys Down Down Down Down Down Down Down Down Down Down End
at=10
for k in 1 2 3 4 5; do
  e2e_keys Enter
  e2e_type "typed $k"
  at=$((at + 1))
  lines=("${lines[@]:0:at}" "typed $k" "${lines[@]:at}")
done
wait_cursor "$at" 7
check_window "lines typed in the middle"

# Twenty more: the cursor reaches the window's bottom, the window scrolls.
for k in $(seq 6 25); do
  e2e_keys Enter
  e2e_type "typed $k"
  at=$((at + 1))
  lines=("${lines[@]:0:at}" "typed $k" "${lines[@]:at}")
done
wait_cursor "$at" 8
check_window "lines typed past the bottom"

# Three lines joined to the ones above them: the rows below move up.
for k in 1 2 3; do
  e2e_keys Home BSpace
  column=${#lines[at - 1]}
  lines[at - 1]="${lines[at - 1]}${lines[at]}"
  lines=("${lines[@]:0:at}" "${lines[@]:at + 1}")
  at=$((at - 1))
  wait_cursor "$at" "$column"
done
check_window "lines joined"

# Pages down and up: each time the status line shows the cursor elsewhere.
turn() {
  local before
  before=$(e2e_capture | grep -o 'cursor=([0-9]*,[0-9]*)')
  e2e_keys "$1"
  e2e_wait_gone "$before" || e2e_fail "$1 did nothing"
  check_window "$1"
}
turn NPage
turn PPage
turn PPage

e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
[ "$(cat "$E2E_TMP/doc.tex"; echo x)" = "$(printf '%s\n' "${lines[@]}"; echo x)" ] ||
  e2e_fail "file on disk differs: $(diff <(printf '%s\n' "${lines[@]}") "$E2E_TMP/doc.tex" | head -n 5)"
echo "PASS"
