#!/usr/bin/env bash
# The LaTeX helpers in a real terminal: an itemize list begun with ctrl+b i,
# two items with alt+i (the key of Insert item that every terminal sends),
# the list closed with ctrl+x; then Save & Exit and compare the file.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf '%% list\n' >"$E2E_TMP/list.tex"

e2e_start 80 25 "$E2E_HOME/pw" list.tex
e2e_wait_for "/list.tex cursor=(001,00001) length=00001" || e2e_fail "list.tex not shown"

e2e_keys End Enter C-b
e2e_wait_for "F1=Help -- Press the Environment Key" || e2e_fail "no Environment Key prompt"
e2e_type "i"
e2e_wait_for "length=00003" || e2e_fail "ctrl+b i: $(e2e_capture | tail -n 1)"
# Whatever the Tab width and the indent, each line starts in column 0.
e2e_keys C-Left
e2e_wait_for "cursor=(001,00003) length=00003" || e2e_fail "ctrl+Left: $(e2e_capture | tail -n 1)"
e2e_keys M-i
e2e_type "one"
e2e_keys Enter C-Left M-i
e2e_type "two"
e2e_wait_for "cursor=(010,00004) length=00004" || e2e_fail "second item: $(e2e_capture | tail -n 1)"
e2e_keys Enter C-Left C-x
e2e_wait_for "(2):\\begin{itemize}" || e2e_fail "ctrl+x: $(e2e_capture | tail -n 1)"

e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
expected=$'% list\n\\begin{itemize}\n\\item one\n\\item two\n\\end{itemize}\n'
[ "$(cat "$E2E_TMP/list.tex"; echo x)" = "${expected}x" ] ||
  e2e_fail "file on disk: $(od -c "$E2E_TMP/list.tex" | head -n 12)"
echo "PASS"
