#!/usr/bin/env bash
# Editor Settings in a real terminal: the tab width and auto-indent changed
# in the dialog are kept across an exit and a new start; Monochrome chosen
# in the colour setup changes the screen's colours.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf 'text\n' >"$E2E_TMP/doc.tex"

settings() {
  e2e_keys M-e
  e2e_wait_for "Editor Settings..." || e2e_fail "no Edit menu"
  e2e_keys e
  e2e_wait_for "Word Wrap Column:" || e2e_fail "no settings dialog"
}

e2e_start 80 25 "$E2E_HOME/pw" doc.tex
e2e_wait_for "/doc.tex cursor=(001,00001)" || e2e_fail "doc.tex not shown"
settings
# A first start indents; the tab width becomes 4 and indenting goes off.
e2e_capture | grep -qF "[X] Indent" || e2e_fail "a first start should indent"
e2e_keys M-t
e2e_type "4"
e2e_keys M-i
e2e_wait_for "[ ] Indent" || e2e_fail "Indent not unticked"
e2e_keys Enter
e2e_wait_gone "Word Wrap Column:" || e2e_fail "the dialog stayed"
e2e_keys M-F4
status=$(e2e_wait_exit) || e2e_fail "Alt+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"

e2e_start 80 25 "$E2E_HOME/pw" doc.tex
e2e_wait_for "/doc.tex cursor=(001,00001)" || e2e_fail "second start"
settings
e2e_capture | grep -qF "[ ] Indent" || e2e_fail "auto-indent came back"
tabs=$(e2e_capture | grep -A1 "Tabstops:" | tail -1)
echo "$tabs" | grep -qE "^ *. 4 " || e2e_fail "tab width not kept: $tabs"

# Color Setup: Monochrome, confirmed.
before=$(e2e_capture -e | sed -n 1p)
e2e_keys M-s
e2e_wait_for "Color Setup" || e2e_fail "no colour setup"
e2e_keys M-p Down
e2e_wait_for "Monochrome" || e2e_fail "Monochrome not chosen"
e2e_keys Enter
e2e_wait_gone "Color Setup" || e2e_fail "the colour setup stayed"
after=$(e2e_capture -e | sed -n 1p)
[ "$before" != "$after" ] || e2e_fail "the menu bar kept its colours"
e2e_keys M-F4
status=$(e2e_wait_exit) || e2e_fail "Alt+F4 did not leave"
echo "PASS"
