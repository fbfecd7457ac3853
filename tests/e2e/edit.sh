#!/usr/bin/env bash
# Editing in a real terminal: type a paragraph, cut a line and paste it
# elsewhere, undo, paste again, then Save & Exit (Shift+F4) and compare the
# file on disk.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf '%% notes\n' >"$E2E_TMP/notes.tex"

# Screen row n (0-based: row 0 is the menu bar, row n shows line n - 1).
row() { e2e_capture | sed -n "$(($1 + 1))p"; }
expect_row() {
  local n=$1 want=$2 waited=0
  until [ "$(row "$n")" = "$want" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge 50 ] && e2e_fail "row $n is '$(row "$n")', expected '$want'"
  done
  return 0
}

e2e_start 80 25 "$E2E_HOME/pw" notes.tex
# The status line names the file by its full path, shortened.
e2e_wait_for "/notes.tex cursor=(001,00001) length=00001" || e2e_fail "notes.tex not shown"

# A paragraph after the first line.
e2e_keys End Enter
e2e_type "first line"
e2e_keys Enter
e2e_type "second line"
e2e_keys Enter
e2e_type "third line"
expect_row 4 "third line"
e2e_wait_for "/notes.tex cursor=(011,00004) length=00004" || e2e_fail "typing: status"
[ "$(row 24 | cut -c1)" = "*" ] || e2e_fail "typing: no changed mark on '$(row 24)'"

# Cut "second line" with its line end: from column 0 of line 2 to line 3.
e2e_keys Up Home S-Down KP-
expect_row 3 "third line"
e2e_wait_for "cursor=(001,00003) length=00003" || e2e_fail "cut: status"

# Paste it below "third line", then take the paste back.
e2e_keys C-NPage End Enter S-IC
expect_row 4 "second line"
e2e_keys C-BSpace
expect_row 4 ""
e2e_wait_for "length=00004" || e2e_fail "undo: status"

# Paste after (ctrl+j) leaves the cursor after the text; Backspace joins
# the empty line that follows.
e2e_keys C-j
expect_row 4 "second line"
e2e_keys BSpace
e2e_wait_for "cursor=(012,00004) length=00004" || e2e_fail "paste after: status"

e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
expected=$'% notes\nfirst line\nthird line\nsecond line\n'
[ "$(cat "$E2E_TMP/notes.tex"; echo x)" = "${expected}x" ] ||
  e2e_fail "file on disk: $(od -c "$E2E_TMP/notes.tex" | head -n 5)"
echo "PASS"
