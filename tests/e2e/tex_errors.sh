#!/usr/bin/env bash
# The TeX error viewer in a real terminal: Alt+F5 runs latex (as the map
# sets it up) on a two-file document with errors in both files; a first
# start runs it in nonstop mode, so TeX asks nothing and the status line
# then sums up the run; each Alt+F9 shows the next problem on
# the status line and puts the cursor on it, in the file it lies in; the
# end says "<no more errors>" and the next Alt+F9 starts again; Alt+F10
# opens the log at the problem and Esc leaves it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
command -v latex >/dev/null 2>&1 || e2e_fail "latex is missing: ./test.sh installs texlive-latex-base"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
doc="$E2E_TMP/doc"
mkdir -p "$HOME" "$TMPDIR" "$doc/chapters"
cat >"$doc/main.tex" <<'TEX'
\documentclass{article}
\begin{document}
Hello \foo world.
\input{chapters/intro}
Back in \baz main.
\end{document}
TEX
cat >"$doc/chapters/intro.tex" <<'TEX'
Intro text.
An \undefinedmacro here.
TEX

status() { e2e_capture | sed -n 25p; }
# step MESSAGE X Y FIRSTROW: Alt+F9 shows MESSAGE on the status line, the
# cursor stands at screen cell X,Y and the first text row is FIRSTROW.
step() {
  local message=$1 x=$2 y=$3 first=$4
  e2e_keys M-F9
  e2e_wait_for "$message" || e2e_fail "status line is '$(status)', expected '$message'"
  local cursor
  cursor=$(e2e_format '#{cursor_x},#{cursor_y}')
  [ "$cursor" = "$x,$y" ] || e2e_fail "cursor at $cursor for '$message', expected $x,$y"
  [ "$(e2e_capture | sed -n 2p)" = "$first" ] || e2e_fail "first text row for '$message'"
}

e2e_start 80 25 sh -c "cd $(printf '%q' "$doc") && exec $(printf '%q' "$E2E_HOME/pw") main.tex"
e2e_wait_for "main.tex cursor=(001,00001)" || e2e_fail "pw did not start: '$(status)'"

# Alt+F5: TeX runs without stopping at its errors. The editor comes back
# when TeX has ended and says what the run found.
e2e_keys M-F5
e2e_wait_editor "main.tex: 3 errors, 1 page (Alt+F9)" ||
  e2e_fail "no summary of the run: '$(status)'"
if grep -q '^? ' "$doc/main.log"; then e2e_fail "TeX asked at its errors"; fi

for round in 1 2; do
  step "main.tex(3):! Undefined control sequence." 10 3 '\documentclass{article}'
  step "intro.tex(2):! Undefined control sequence." 18 2 "Intro text."
  step "main.tex(5):! Undefined control sequence." 12 5 '\documentclass{article}'
  e2e_keys M-F9
  e2e_wait_for "<no more errors>" || e2e_fail "status line is '$(status)' after the last problem"
done

# The log at the second problem, then back to the document with Esc.
step "main.tex(3):! Undefined control sequence." 10 3 '\documentclass{article}'
step "intro.tex(2):! Undefined control sequence." 18 2 "Intro text."
e2e_keys M-F10
e2e_wait_for "main.log cursor=(" || e2e_fail "Alt+F10 shows '$(status)'"
[ "$(e2e_format '#{cursor_x}')" = 0 ] || e2e_fail "the log's cursor is not in column 0"
row=$(($(e2e_format '#{cursor_y}') + 1))
[ "$(e2e_capture | sed -n "${row}p")" = "! Undefined control sequence." ] ||
  e2e_fail "the log's cursor row is '$(e2e_capture | sed -n "${row}p")'"
e2e_keys Escape
e2e_wait_for "main.tex cursor=(" || e2e_fail "Esc in the log shows '$(status)'"
step "main.tex(5):! Undefined control sequence." 12 5 '\documentclass{article}'

e2e_keys M-F4
code=$(e2e_wait_exit) || e2e_fail "pw did not end on Alt+F4"
[ "$code" = 0 ] || e2e_fail "exit status $code"
