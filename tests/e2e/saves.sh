#!/usr/bin/env bash
# Saving in a real terminal writes what the user changed and nothing else:
# a file with tabs, trailing blanks, a stray CR, CR LF line ends, a line of
# 600 characters and no final line end keeps every byte but the edited
# line's. A file another program changed meanwhile is asked about first.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
long=$(printf 'w%.0s' $(seq 600))
doc="$E2E_TMP/doc.tex"
printf '\tindented\tline  \r\nedit me\r\na\rb stray CR\r\n%s\r\nlast' "$long" >"$doc"
expected=$(printf '\tindented\tline  \r\nedit me now\r\na\rb stray CR\r\n%s\r\nlast' "$long" | od -c)

e2e_start 80 25 "$E2E_HOME/pw" doc.tex
e2e_wait_for "/doc.tex cursor=(001,00001) length=00005" || e2e_fail "doc.tex not shown"
e2e_keys Down End
e2e_type " now"
e2e_wait_for "cursor=(012,00002)" || e2e_fail "typing: status"
e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
[ "$(od -c "$doc")" = "$expected" ] || e2e_fail "file on disk: $(od -c "$doc" | head -n 8)"

# Another program writes the file while it is open: the save asks, and
# Yes writes the editor's text over it.
e2e_start 80 25 "$E2E_HOME/pw" doc.tex
e2e_wait_for "/doc.tex cursor=" || e2e_fail "doc.tex not shown again"
# The second start keeps the cursor where the first left it: go to the top.
e2e_keys C-PPage
e2e_wait_for ",00001) length" || e2e_fail "ctrl+PgUp: status"
e2e_keys Down Home
e2e_type "!"
e2e_wait_for "cursor=(002,00002)" || e2e_fail "typing again: status"
printf 'written by another program\n' >"$doc"
touch -d '2001-01-01 00:00' "$doc"
e2e_keys S-F4
e2e_wait_for "was changed on disk" || e2e_fail "no question: $(e2e_capture)"
e2e_keys Enter
status=$(e2e_wait_exit) || e2e_fail "Yes did not save and leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
[ "$(sed -n 2p "$doc")" = $'!edit me now\r' ] || e2e_fail "the edit was not written: $(head -c 60 "$doc" | od -c)"
echo "PASS"
