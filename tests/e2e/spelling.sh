#!/usr/bin/env bash
# Spell checking in a real terminal with the installed hunspell: the
# misspelled words of the text are offered (not the label's), Replace All
# corrects every place of one, and Save & Exit writes the result.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
command -v hunspell >/dev/null 2>&1 || { echo "SKIP: hunspell is not installed"; exit 0; }

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf '%s\n' 'A tset \label{sec:tset} of the tset.' 'The end.' >"$E2E_TMP/note.tex"

e2e_start 80 25 "$E2E_HOME/pw" note.tex
e2e_wait_for "length=00002" || e2e_fail "note.tex not shown"
e2e_keys M-k
e2e_wait_for "Unknown word: tset" || e2e_fail "no dialog for the misspelled word"
e2e_capture | grep -qF "test" || e2e_fail "the suggestion test is not offered"
# Replace All with "test", wherever this hunspell puts it among the
# suggestions, corrects both places.
downs=$(printf '^tset\n' | hunspell -a -d en_US | sed -n 's/^& tset [0-9]* [0-9]*: //p' |
  tr ',' '\n' | sed 's/^ *//' | grep -nx test | cut -d: -f1)
[ -n "$downs" ] || e2e_fail "hunspell does not suggest test"
for ((i = 1; i < downs; i++)); do e2e_keys Down; done
e2e_keys M-a
e2e_wait_for "Spell checking done (2 replaced)" || e2e_fail "the run did not end"
e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
grep -qxF 'A test \label{sec:tset} of the test.' "$E2E_TMP/note.tex" ||
  e2e_fail "the file was not corrected: $(head -1 "$E2E_TMP/note.tex")"
echo "PASS"
