#!/usr/bin/env bash
# Characters beyond code page 437 in a real terminal: a UTF-8 file with an
# em dash, a euro sign and the names of Erdős and Łukasz shows them as they
# are; typed ones go in; a restart after a hand-over (a command run from
# the editor) keeps them; Shift+F4 writes the file back in UTF-8, byte for
# byte where nothing changed. A file with too many such characters is
# shown raw and says so.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
export SHELL=/bin/sh
mkdir -p "$HOME" "$TMPDIR"
doc="$E2E_TMP/names.tex"
printf 'Erd\xc5\x91s \xe2\x80\x94 \xc5\x81ukasz\nprice 5\xc2\xa0\xe2\x82\xac caf\xc3\xa9\n' >"$doc"


e2e_start 80 25 "$E2E_HOME/pw" names.tex
e2e_wait_editor "/names.tex cursor=(001,00001)"
e2e_capture | grep -qF "Erdős — Łukasz" || e2e_fail "the names are not shown: $(e2e_capture)"
e2e_capture | grep -qF "price 5$(printf '\xc2\xa0')€ café" || e2e_fail "the price is not shown: $(e2e_capture)"
# Typed: an o with double acute (code already given) and a curly quote (new).
e2e_keys End
e2e_type " ő“"
e2e_wait_editor "cursor=(018,00001)"
e2e_capture | grep -qF "Erdős — Łukasz ő“" || e2e_fail "typed characters not shown: $(e2e_capture)"

# The hand-over: a command from the File menu; the editor comes back.
e2e_keys Down
e2e_keys M-f Up Up Up Enter
e2e_wait_for "Command Line:" || e2e_fail "no command dialog"
# The command leaves a mark, so that the test knows the hand-over happened
# (the editor before it already shows the cursor the restarted one shows).
e2e_type "touch '$E2E_TMP/handed-over'"
e2e_keys Enter
# Saved first; the restarted editor reads the slot's image, codes and all.
e2e_wait_for "Buffer has been modified" || e2e_fail "no question before the command"
e2e_keys Enter
e2e_wait_file "$E2E_TMP/handed-over" || e2e_fail "the command did not run"
e2e_wait_editor "/names.tex cursor=(018,00002)"
e2e_capture | grep -qF "Erdős — Łukasz ő“" || e2e_fail "the restart lost the characters: $(e2e_capture)"
e2e_keys Home
e2e_type "”"
e2e_wait_editor "cursor=(002,00002)"
e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
expected=$(printf 'Erd\xc5\x91s \xe2\x80\x94 \xc5\x81ukasz \xc5\x91\xe2\x80\x9c\n\xe2\x80\x9dprice 5\xc2\xa0\xe2\x82\xac caf\xc3\xa9\n' | od -c)
[ "$(od -c "$doc")" = "$expected" ] || e2e_fail "file on disk: $(od -c "$doc")"

# Thirty distinct letters: more than there are codes, shown byte for byte.
many="$E2E_TMP/many.tex"
printf 'x \xc4\x80\xc4\x81\xc4\x82\xc4\x83\xc4\x84\xc4\x85\xc4\x86\xc4\x87\xc4\x88\xc4\x89' >"$many"
printf '\xc4\x8a\xc4\x8b\xc4\x8c\xc4\x8d\xc4\x8e\xc4\x8f\xc4\x90\xc4\x91\xc4\x92\xc4\x93' >>"$many"
printf '\xc4\x94\xc4\x95\xc4\x96\xc4\x97\xc4\x98\xc4\x99\xc4\x9a\xc4\x9b\xc4\x9c\xc4\x9d\n' >>"$many"
expected=$( (head -c -1 "$many"; printf '!\n') | od -c)
e2e_start 80 25 "$E2E_HOME/pw" many.tex
e2e_wait_editor "UTF-8 shown raw"
e2e_keys End
e2e_type "!"
e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave the raw file"
[ "$(od -c "$many")" = "$expected" ] || e2e_fail "raw file on disk: $(od -c "$many")"
echo "PASS"
