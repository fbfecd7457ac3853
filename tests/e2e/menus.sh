#!/usr/bin/env bash
# The menus in a real terminal: View Output, Goto Line through the Edit
# menu, and the Exit question on a modified buffer (No, the default, keeps
# the editor; Yes ends it).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"

awk 'BEGIN { for (i = 0; i < 100; i++) print "line " i }' >"$E2E_TMP/paper.tex"
cp "$E2E_TMP/paper.tex" "$E2E_TMP/original.tex"

status() { e2e_capture | sed -n 25p; }
# expect_status TEXT: waits until the message line holds TEXT.
expect_status() {
  e2e_wait_for "$1" || e2e_fail "message line is '$(status)', expected '$1'"
}
running() { [ "$(e2e_format '#{pane_dead}')" = 0 ]; }

e2e_start 80 25 sh -c "echo SHELL-SCREEN; exec $E2E_HOME/pw paper.tex"
expect_status "paper.tex cursor=(001,00001) length=00100"
[ "$(e2e_capture | sed -n 1p | cut -c1-53)" = "  File  Utilities  Edit  Options  Miscellaneous  Help" ] ||
  e2e_fail "menu bar: $(e2e_capture | sed -n 1p)"

e2e_capture | grep -q SHELL-SCREEN && e2e_fail "the editor's screen shows the shell's text"

# View Output shows the shell's screen until the next key.
e2e_keys M-m
e2e_wait_for "View Output" || e2e_fail "the Miscellaneous menu did not open"
e2e_keys v
e2e_wait_for SHELL-SCREEN || e2e_fail "View Output did not show the shell's screen"
e2e_keys q
expect_status "paper.tex cursor=(001,00001) length=00100"
e2e_capture | grep -q SHELL-SCREEN && e2e_fail "the editor's screen did not come back"

# Alt+E opens Edit on its first item; Down five times reaches Goto Line
# (Paste is disabled while the clipboard is empty).
e2e_keys M-e
expect_status "Search a string"
e2e_wait_for "Goto Line...      ctrl+g" || e2e_fail "the Edit menu did not open"
e2e_keys Down Down Down Down Down
expect_status "Set the Cursor to a specified line number"
e2e_keys Enter
e2e_wait_for "Goto line:" || e2e_fail "no Goto Line dialog"
# Lines count from 1: the 43rd line is the one holding "line 42".
e2e_type 43
e2e_keys Enter
expect_status "paper.tex cursor=(001,00043) length=00100"
e2e_wait_gone "Goto line:" || e2e_fail "the dialog stayed"
[ "$(e2e_capture | sed -n 2p)" = "line 31" ] || e2e_fail "line 42 is not centred: $(e2e_capture | sed -n 2p)"

# A change, then Alt+F4: the question names the file; Enter takes No,
# which keeps the editor.
e2e_type x
expect_status "paper.tex cursor=(002,00043)"
[ "$(status | cut -c1)" = "*" ] || e2e_fail "the change is not marked: $(status)"
e2e_keys M-F4
e2e_wait_for "Discard the changes to" && e2e_wait_for "paper.tex'?" || e2e_fail "Alt+F4 did not ask"
e2e_keys Enter
e2e_wait_gone "Discard the changes to" || e2e_fail "No did not close the question"
sleep 0.3
running || e2e_fail "No ended the editor"
expect_status "paper.tex cursor=(002,00043)"

# Alt+F4 again and Yes: the editor ends, the file as it was.
e2e_keys M-F4
e2e_wait_for "Discard the changes to" || e2e_fail "the second Alt+F4 did not ask"
e2e_keys y
status=$(e2e_wait_exit) || e2e_fail "Yes did not end the editor"
[ "$status" = 0 ] || e2e_fail "exit status $status"
cmp -s "$E2E_TMP/paper.tex" "$E2E_TMP/original.tex" || e2e_fail "Exit without saving changed the file"
echo "PASS"
