#!/usr/bin/env bash
# F1 explains what is on the screen: the editor, the Goto Line dialog, and
# a marked LaTeX command; a button leads to another topic and Back returns.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf '%s\n' '\section' '\nosuchcommand' 'text' >"$E2E_TMP/paper.tex"

title() { e2e_capture | sed -n 3p; }
expect() { e2e_wait_for "$1" || e2e_fail "expected '$1'; screen:
$(e2e_capture)"; }
gone() {
  local i
  for i in $(seq 50); do
    e2e_capture | grep -qF "$1" || return 0
    sleep 0.1
  done
  e2e_fail "'$1' is still shown"
}

e2e_start 80 25 "$E2E_HOME/pw" paper.tex
expect "paper.tex cursor=(001,00001)"

# The editor: the contents.
e2e_keys F1
expect "Help: Contents"
e2e_keys Escape
gone "Help: Contents"

# The Goto Line dialog: its own topic; its first button leads to the key
# assignments, and Back returns.
e2e_keys C-g
expect "Goto line:"
e2e_keys F1
expect "Help: Goto Line"
e2e_keys Enter
expect "Help: Key Assignments"
e2e_keys M-b
expect "Help: Goto Line"
e2e_keys Escape
gone "Help: Goto Line"
e2e_keys Escape
gone "Goto line:"

# A marked command shows its topic; an unknown one the message, then the
# contents.
e2e_keys End S-Home
expect "mark=(009,00001)"
e2e_keys F1
expect "Help: \\section"
e2e_keys Escape
gone "Help: \\section"
e2e_keys Down End S-Home F1
expect "Help on topic not found:"
expect "'\\nosuchcommand'"
e2e_keys Enter
expect "Help: Contents"
e2e_keys Escape
gone "Help: Contents"
e2e_keys M-F4
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "pw ended with $status"
