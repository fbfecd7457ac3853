#!/usr/bin/env bash
# Query search and replace in a real terminal: Ctrl+Q on a document with a
# repeated word, Replace All, the count on the status line, then Save &
# Exit and the file on disk.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf 'colour and colour\nno match here\n\\section{colour}\n' >"$E2E_TMP/doc.tex"

e2e_start 80 25 "$E2E_HOME/pw" doc.tex
e2e_wait_for "/doc.tex cursor=(001,00001) length=00003" || e2e_fail "doc.tex not shown"

e2e_keys C-q
e2e_wait_for "Query Search & Replace" || e2e_fail "no dialog"
e2e_type "colour"
# The second field: the replacement.
e2e_keys Tab
e2e_wait_for "Replace by" || e2e_fail "no replacement field"
e2e_type "color"
e2e_keys Enter
e2e_wait_for "Do you want to replace this occurrence?" || e2e_fail "no question"
e2e_keys a
e2e_wait_for "3 occurrences replaced" || e2e_fail "no count"
e2e_wait_for '\section{color}' || e2e_fail "the screen does not show the change"

e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
expected=$'color and color\nno match here\n\\section{color}\n'
[ "$(cat "$E2E_TMP/doc.tex"; echo x)" = "${expected}x" ] ||
  e2e_fail "file on disk: $(od -c "$E2E_TMP/doc.tex" | head -n 5)"
echo "PASS"
