#!/usr/bin/env bash
# Running programs through the hand-over, on the real binaries in a real
# terminal: TeX on the current file and the editor back on the same file,
# cursor and undo history; the project-directory question and the directory
# carried across the restart; the shell; a shell command whose file name
# holds a blank and a quote; a user entry that waits for a key.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
command -v latex >/dev/null || e2e_fail "latex is not installed"
E2E_TIMEOUT=60

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
export SHELL=/bin/sh PAGER=cat
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$TMPDIR" "$E2E_TMP/doc"
doc="$E2E_TMP/doc"
printf '%% first\n\\documentclass{article}\n\\begin{document}\nHello.\n\\end{document}\n' \
  >"$doc/paper.tex"

# The status line of the editor: the file and the cursor.
status_line() { e2e_capture | grep -F "cursor=(" || true; }
# Alt+F4, answering Yes when the buffer was changed; waits for the end.
quit_editor() {
  e2e_keys M-F4
  if e2e_wait_for "Discard the changes to" 1; then e2e_keys y; fi
  e2e_wait_exit >/dev/null || e2e_fail "pw did not end"
}

# 1. Alt+F5 in the file's directory: latex writes paper.pdf (a first start makes PDF), the editor
# comes back on the same file and cursor, and one undo takes back the edit
# made before the run.
e2e_start 80 25 sh -c "cd '$doc' && exec $E2E_HOME/pw paper.tex"
e2e_wait_editor "paper.tex cursor=(001,00001)"
e2e_keys End
e2e_type " x"
e2e_wait_editor "cursor=(010,00001)"
e2e_keys M-F5
e2e_wait_for "Buffer has been modified" || e2e_fail "no question to save before the run"
e2e_keys Enter
e2e_wait_file "$doc/paper.pdf" || e2e_fail "latex did not write paper.pdf"
e2e_wait_editor "paper.tex cursor=(010,00001)"
head -n 1 "$doc/paper.tex" | grep -qx '% first x' || e2e_fail "the edit was not saved before the run"
e2e_capture | grep -q '^% first x' || e2e_fail "the text is not back"
e2e_keys C-h
e2e_wait_for "cursor=(008,00001)" || e2e_fail "undo after the restart did nothing"
e2e_capture | grep -qx '% first *' || e2e_fail "undo did not take back the edit"
# PreView without a graphical display shows the pages' text in the terminal
# (pdftotext through $PAGER), on the normal screen under the editor's.
e2e_keys M-F6
e2e_wait_for "Buffer has been modified" || e2e_fail "no question to save before PreView"
e2e_keys Enter
waited=0
until e2e_capture -a | grep -q "^ *Hello\. *1\? *$"; do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 300 ] && e2e_fail "PreView did not show the document: $(e2e_capture -a)"
done
e2e_wait_editor "paper.tex cursor=(008,00001)"
quit_editor

# 2. From another directory: TeX asks to change into the file's directory;
# Yes runs it there, and the restarted editor is still there: a second run
# asks nothing.
rm -f "$doc/paper.pdf"
e2e_start 80 25 sh -c "cd '$E2E_TMP' && exec $E2E_HOME/pw doc/paper.tex"
e2e_wait_editor "paper.tex cursor="
e2e_keys M-F5
e2e_wait_for "Current directory is not the project directory" || e2e_fail "no project question"
e2e_keys Enter
e2e_wait_file "$doc/paper.pdf" || e2e_fail "latex did not write paper.pdf in the project directory"
e2e_wait_editor "paper.tex cursor="
rm -f "$doc/paper.pdf"
e2e_keys M-F5
e2e_wait_file "$doc/paper.pdf" || e2e_fail "the second run was not in the project directory"
e2e_wait_editor "paper.tex cursor="
e2e_capture | grep -q "project directory" && e2e_fail "the restart lost the directory"

# 3. The shell (File menu, fourth item from the bottom) returns after exit.
e2e_keys M-f Up Up Up Up Enter
e2e_wait_for "Type 'exit' to return to Penwright" || e2e_fail "no shell"
# The shell has the terminal as it expects it: the normal screen, no mouse
# or keypad modes, and the line discipline echoing what is typed.
[ "$(e2e_format '#{alternate_on} #{mouse_any_flag} #{mouse_button_flag} #{keypad_flag}')" = \
  "0 0 0 0" ] || e2e_fail "modes left on for the shell"
e2e_type "stty -a >\"$E2E_TMP/stty.txt\"; exit"
e2e_wait_for "stty -a" || e2e_fail "the terminal does not echo for the shell"
e2e_keys Enter
e2e_wait_file "$E2E_TMP/stty.txt" || e2e_fail "the shell did not run the command"
# The redirection makes the file before stty has written into it.
waited=0
until tr ' ;' '\n\n' <"$E2E_TMP/stty.txt" | grep -qx icanon; do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 50 ] && e2e_fail "no icanon for the shell: $(cat "$E2E_TMP/stty.txt")"
done
tr ' ;' '\n\n' <"$E2E_TMP/stty.txt" | grep -qx echo || e2e_fail "no echo for the shell"
e2e_wait_editor "paper.tex cursor="

# 4. A shell command with %b on a file whose name holds a blank and a
# quote: the command receives it as one argument.
printf 'x\n' >"$doc/it's a.tex"
quit_editor
e2e_start 80 25 sh -c "cd '$doc' && exec $E2E_HOME/pw \"it's a.tex\""
e2e_wait_editor "it's a.tex cursor="
e2e_keys M-f Up Up Up Enter
e2e_wait_for "Command Line:" || e2e_fail "no command dialog"
e2e_type "printf '[%%s]' %b >args.txt; printf '%%s|' %b >>args.txt"
e2e_keys Enter
e2e_wait_file "$doc/args.txt" || e2e_fail "the command did not run"
e2e_wait_editor "it's a.tex cursor="
[ "$(cat "$doc/args.txt")" = "[it's a]it's a|" ] || e2e_fail "the command got: $(cat "$doc/args.txt")"
quit_editor

# 5. A user entry (Alt+1) with request on return: the launcher waits for a
# key before the editor comes back. The profile holds the entry: records
# of id, length and bytes, little-endian.
record() {  # id text
  local id=$1 text=$2 length=$((${#2} + 1))
  printf "\\$(printf %03o $((id & 255)))\\$(printf %03o $((id >> 8)))"
  printf "\\$(printf %03o $((length & 255)))\\$(printf %03o $((length >> 8)))"
  printf '%s\0' "$text"
}
{
  printf 'lT0.'
  record 103 "echo USER-ENTRY-RAN"
  record 104 "a user entry"
  record 105 "&Echo"
  printf '\152\000\002\000\002\000'  # 106: request on return
  # Alt+2: a child that leaves the terminal raw, on the alternate screen,
  # and is killed; Alt+3: a program that does not exist.
  record 107 "touch rude.ran; stty raw; printf '\\033[?1049h'; kill -9 \$\$"
  record 108 "a rude child"
  record 109 "&Rude"
  record 111 "no-such-program-of-penwright || touch missing.ran"
  record 112 "a missing program"
  record 113 "&Missing"
  # Alt+4: a long run that the user stops with Ctrl+C.
  record 115 "touch long.ran; sleep 29.7; touch long.finished"
  record 116 "a long run"
  record 117 "&Long"
} >"$E2E_TMP/user.ini"
e2e_start 80 25 sh -c "cd '$doc' && exec $E2E_HOME/pw /I=$E2E_TMP/user.ini paper.tex"
e2e_wait_editor "paper.tex cursor="
e2e_keys M-1
e2e_wait_for "USER-ENTRY-RAN" || e2e_fail "the user entry did not run"
e2e_wait_for "Press any key to return to Penwright" || e2e_fail "the launcher did not wait"
sleep 0.3
[ "$(e2e_format '#{alternate_on}')" = 0 ] || e2e_fail "the editor came back without a key"
e2e_keys Space
e2e_wait_editor "paper.tex cursor="
e2e_keys M-2
e2e_wait_file "$doc/rude.ran" || e2e_fail "the rude child did not run"
e2e_wait_editor "paper.tex cursor="
e2e_keys M-3
e2e_wait_file "$doc/missing.ran" || e2e_fail "the missing program was not tried"
e2e_wait_editor "paper.tex cursor="
# The shell's own error stays on the normal screen, under the editor's.
e2e_capture -a | grep -q "no-such-program-of-penwright: .*not found" ||
  e2e_fail "the shell's own error is not on the normal screen"
e2e_keys M-4
e2e_wait_file "$doc/long.ran" || e2e_fail "the long run did not start"
# Ctrl+C reaches the terminal's foreground group: the launcher ignores it,
# the child ends. (Sent to the child itself: in tmux the pane's own
# wrapper shell would die of it too, which a user's interactive shell
# never does.)
# The shell may take a moment from the file to the sleep on a busy machine.
waited=0
until long=$(pgrep -f "sleep 29.7"); do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 100 ] && e2e_fail "no long run"
done
kill -INT $long
e2e_wait_editor "paper.tex cursor="
[ -e "$doc/long.finished" ] && e2e_fail "Ctrl+C did not stop the run"
# The editor still takes keys as it should.
e2e_keys Home
e2e_type "Q"
e2e_wait_for "Q% first" || e2e_fail "the editor does not take keys after the children"
e2e_keys C-h
e2e_wait_gone "Q% first" || e2e_fail "undo did not take back the key"
quit_editor

# 5b. No to "Save?" before a run: TeX runs on the file as it is on disk,
# and the restarted editor still has the edit, unsaved.
rm -f "$doc/paper.pdf"
saved=$(cat "$doc/paper.tex")
e2e_start 80 25 sh -c "cd '$doc' && exec $E2E_HOME/pw paper.tex"
e2e_wait_editor "paper.tex cursor="
e2e_keys End
e2e_type " kept"
e2e_wait_for " kept" || e2e_fail "the typing did not arrive"
e2e_keys M-F5
e2e_wait_for "Buffer has been modified" || e2e_fail "no question to save before the run"
e2e_keys n
e2e_wait_file "$doc/paper.pdf" || e2e_fail "latex did not run after No"
e2e_wait_editor " kept"
# The run's summary gives way to the status text.
e2e_wait_editor "paper.tex cursor="
[ "$(status_line | cut -c1)" = "*" ] || e2e_fail "the edit is not marked after the run: $(status_line)"
[ "$(cat "$doc/paper.tex")" = "$saved" ] || e2e_fail "No saved the file"
quit_editor

# 6. The final exit runs sweep with the temporary TeX file patterns in the
# folders where TeX ran: TeX's files beside paper.tex go, a log without its
# document stays, and so does an unrelated project's log below the folder
# the editor was started in.
{
  printf 'lT0.'
  record 204 "*.aux *.log"
} >"$E2E_TMP/sweep.ini"
mkdir -p "$E2E_TMP/proj/old"
printf 'x\n' >"$E2E_TMP/proj/old/thesis.tex"
printf 'x\n' >"$E2E_TMP/proj/old/thesis.log"
printf 'x\n' >"$doc/notes.log"
# A profile that holds something keeps DVI.
rm -f "$doc/paper.dvi"
e2e_start 80 25 sh -c "cd '$E2E_TMP' && exec $E2E_HOME/pw /I=$E2E_TMP/sweep.ini doc/paper.tex"
e2e_wait_editor "paper.tex cursor="
e2e_keys M-F5
e2e_wait_for "Current directory is not the project directory" || e2e_fail "no project question"
e2e_keys Enter
e2e_wait_file "$doc/paper.dvi" || e2e_fail "latex did not run before the exit"
e2e_wait_editor "paper.tex cursor="
[ -f "$doc/paper.aux" ] || e2e_fail "no paper.aux to sweep"
e2e_keys M-F4
status=$(e2e_wait_exit) || e2e_fail "pw did not end"
[ "$status" = 0 ] || e2e_fail "the exit through sweep gave $status"
[ -e "$doc/paper.aux" ] || [ -e "$doc/paper.log" ] && e2e_fail "sweep left TeX's files"
[ -e "$doc/notes.log" ] || e2e_fail "sweep deleted a log that TeX did not write"
[ -e "$doc/paper.tex" ] || e2e_fail "sweep deleted the document"
[ -e "$E2E_TMP/proj/old/thesis.log" ] || e2e_fail "sweep deleted another project's log"
echo "PASS"
