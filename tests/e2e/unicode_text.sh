#!/usr/bin/env bash
# A UTF-8 file with as many characters beyond code page 437 as a text has
# codes for (Polish, Greek, curly quotes) shows them in a real terminal,
# and the toolkit's glyphs stay their own: the help's bullets and a
# dialog's frame.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
letters='ąćęłńśźżĄĆĘŁŃŚŹŻλκψων“”‘’'
printf '%s\n%s\n' "$letters" '\section{Intro}' >"$E2E_TMP/paper.tex"
expect() { e2e_wait_for "$1" || e2e_fail "expected '$1'; screen:
$(e2e_capture)"; }
gone() { e2e_wait_gone "$1" || e2e_fail "'$1' is still shown"; }

e2e_start 80 25 "$E2E_HOME/pw" paper.tex
expect "paper.tex cursor=(001,00001)"
e2e_capture | grep -qF "$letters" || e2e_fail "the letters are not shown: $(e2e_capture)"

e2e_keys F1
expect "Help: Contents"
e2e_capture | grep -qF "• About Penwright" || e2e_fail "the help's bullets changed: $(e2e_capture)"
e2e_capture | grep -qF "$letters" || e2e_fail "the text changed under the help: $(e2e_capture)"
e2e_keys Escape
gone "Help: Contents"

e2e_keys C-g
expect "Goto line:"
screen=$(e2e_capture)
for frame in ┌ ─ ┐ │ └ ┘; do
  grep -qF "$frame" <<<"$screen" || e2e_fail "no '$frame' in the dialog's frame: $screen"
done
e2e_keys Escape
gone "Goto line:"
e2e_keys M-F4
status=$(e2e_wait_exit) || e2e_fail "pw did not end"
[ "$status" = 0 ] || e2e_fail "pw ended with $status"
echo "PASS"
