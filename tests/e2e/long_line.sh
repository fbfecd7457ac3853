#!/usr/bin/env bash
# A line of 5,000 characters in a real terminal: a search takes the cursor
# to its middle, the window shows that part of it, the text typed there
# goes in, and the file saved is the file as it was plus the typed text.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
head=$(printf 'a%.0s' $(seq 2500))
tail=$(printf 'b%.0s' $(seq 2497))
doc="$E2E_TMP/doc.tex"
printf 'first\n%sMID%s\nlast\n' "$head" "$tail" >"$doc"

e2e_start 80 25 "$E2E_HOME/pw" doc.tex
e2e_wait_for "/doc.tex cursor=(001,00001) length=00003" || e2e_fail "doc.tex not shown"
e2e_keys C-s
e2e_wait_for "Enter Search String" || e2e_fail "no search dialog: $(e2e_capture)"
e2e_type "MID"
e2e_keys Enter
e2e_wait_for "aaaaMID" || e2e_fail "the window does not show the middle: $(e2e_capture)"
e2e_type "typed "
e2e_wait_for "aaaatyped M" || e2e_fail "the typed text is not shown: $(e2e_capture)"
e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
expected=$(printf 'first\n%styped MID%s\nlast\n' "$head" "$tail" | od -c)
[ "$(od -c "$doc")" = "$expected" ] || e2e_fail "file on disk: $(od -c "$doc" | head -n 8)"
echo "PASS"
