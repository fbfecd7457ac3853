#!/usr/bin/env bash
# Nothing is lost by a question: No to "Save?" before a file switch keeps
# the edits in their slot (back again, they are there, marked and with
# their undo); the exit names them and No, its default, stays. A file that
# another program rewrote while its slot was not shown is asked about when
# it is shown again, and a save then asks before it overwrites the change.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR" "$E2E_TMP/doc"
doc="$E2E_TMP/doc"
printf 'a line 0\n' >"$doc/a.tex"
printf 'b line 0\n' >"$doc/b.tex"

row() { e2e_capture | sed -n "${1}p"; }
expect_row() {
  local n=$1 text=$2 waited=0
  until [ "$(row "$n")" = "$text" ]; do
    sleep 0.1; waited=$((waited + 1))
    [ "$waited" -ge 100 ] && e2e_fail "row $n is '$(row "$n")', expected '$text'"
  done
  return 0
}

e2e_start 80 25 sh -c "cd $(printf '%q' "$doc") && exec $(printf '%q' "$E2E_HOME/pw") a.tex b.tex"
expect_row 2 "b line 0"

# 1. An edit, F2 and No: a.tex is shown; F2 brings b.tex back with the edit,
# modified, and Undo still takes it back.
e2e_type X
expect_row 2 "Xb line 0"
e2e_keys F2
e2e_wait_for "Buffer has been modified" || e2e_fail "F2 did not ask to save"
e2e_keys n
expect_row 2 "a line 0"
e2e_keys F2
expect_row 2 "Xb line 0"
[ "$(row 25 | cut -c1)" = "*" ] || e2e_fail "the kept edit is not marked: $(row 25)"
[ "$(cat "$doc/b.tex")" = "b line 0" ] || e2e_fail "No saved the file"
e2e_keys C-h
expect_row 2 "b line 0"
e2e_type Y
expect_row 2 "Yb line 0"

# 2. a.tex rewritten behind the editor's back, at once (within the two
# seconds of a DOS time stamp): showing it again asks, and Yes loads the
# new text. b.tex's edit is kept again on the way.
printf 'changed by another program\n' >"$doc/a.tex"
e2e_keys F2
e2e_wait_for "Buffer has been modified" || e2e_fail "the second F2 did not ask to save"
e2e_keys n
e2e_wait_for "Refresh?" || e2e_fail "the change on disk was not noticed"
e2e_keys Enter
expect_row 2 "changed by another program"

# 3. Changed again; No keeps the text shown, and Save & Exit then asks
# before it overwrites the change: Esc keeps the file, and Enter at "Do
# you really want to exit?" (No) keeps the editor.
e2e_keys F2
expect_row 2 "Yb line 0"
printf 'changed again\n' >"$doc/a.tex"
e2e_keys F2
e2e_wait_for "Buffer has been modified" || e2e_fail "the third F2 did not ask to save"
e2e_keys n
e2e_wait_for "Refresh?" || e2e_fail "the second change on disk was not noticed"
e2e_keys n
expect_row 2 "changed by another program"
e2e_type Z
e2e_keys S-F4
e2e_wait_for "was changed on disk since it was read" || e2e_fail "the save did not ask"
e2e_keys Escape
e2e_wait_for "Do you really want to exit?" || e2e_fail "no exit question after the refused save"
e2e_keys Enter
expect_row 2 "Zchanged by another program"
[ "$(cat "$doc/a.tex")" = "changed again" ] || e2e_fail "the other program's change was overwritten"

# 4. The exit names each file with unsaved edits; Enter (No) stays, y
# discards. Neither file was written.
e2e_keys M-F4
e2e_wait_for "Discard the changes to" || e2e_fail "Alt+F4 did not ask"
e2e_keys Enter
e2e_wait_gone "Discard the changes to" || e2e_fail "No did not close the question"
expect_row 2 "Zchanged by another program"
e2e_keys M-F4
e2e_wait_for "a.tex'?" || e2e_fail "the exit did not name a.tex"
e2e_keys y
e2e_wait_for "b.tex'?" || e2e_fail "the exit did not name b.tex, whose edit its slot keeps"
e2e_keys y
code=$(e2e_wait_exit) || e2e_fail "pw did not end"
[ "$code" = 0 ] || e2e_fail "exit status $code"
[ "$(cat "$doc/b.tex")" = "b line 0" ] || e2e_fail "b.tex was written"
[ "$(cat "$doc/a.tex")" = "changed again" ] || e2e_fail "a.tex was written"
echo "PASS"
