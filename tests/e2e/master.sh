#!/usr/bin/env bash
# A two-level project in a real terminal: editing chapters/intro.tex, Alt+F5
# typesets main.tex (which includes it) without asking to change the
# directory, and the status line sums up the run; BibTeX from the Utilities
# menu adds its problems; Alt+F9 visits an error in the chapter, a warning
# in the master and BibTeX's syntax error in the .bib; Ctrl+G with the line
# number TeX reports lands on that line.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
command -v latex >/dev/null 2>&1 || e2e_fail "latex is missing: ./test.sh installs texlive-latex-base"
command -v bibtex >/dev/null 2>&1 || e2e_fail "bibtex is missing"
E2E_TIMEOUT=30

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
export SHELL=/bin/sh
unset DISPLAY WAYLAND_DISPLAY
doc="$E2E_TMP/doc"
mkdir -p "$HOME" "$TMPDIR" "$doc/chapters"
cat >"$doc/main.tex" <<'TEX'
\documentclass{article}
\begin{document}
See \ref{nowhere} and \cite{knuth}.
\include{chapters/intro}
\bibliographystyle{plain}
\bibliography{refs}
\end{document}
TEX
cat >"$doc/chapters/intro.tex" <<'TEX'
\section{Intro}
Some text.
An \undefinedmacro here.
TEX
cat >"$doc/refs.bib" <<'BIB'
@book{knuth,
  author = {Donald E. Knuth},
  title = {The TeXbook},
  year = 1984
}

@book{broken
  title = {Broken}
}
BIB

status() { e2e_capture | sed -n 25p; }

# The chapter is the file being edited; main.tex is open too. The editor
# starts in the project's folder.
e2e_start 80 25 sh -c "cd $(printf '%q' "$doc") && exec $(printf '%q' "$E2E_HOME/pw") main.tex chapters/intro.tex"
e2e_wait_for "intro.tex cursor=(001,00001)" || e2e_fail "pw did not start on the chapter: '$(status)'"

# Alt+F5: latex runs on main.tex, nothing is asked, and the summary shows.
e2e_keys M-F5
e2e_wait_editor "main.tex: 1 error, 3 warnings, 2 pages (Alt+F9)" 60
[ -f "$doc/main.log" ] || e2e_fail "latex did not run on main.tex"
[ -f "$doc/chapters/intro.log" ] && e2e_fail "latex ran on the chapter"
[ -f "$doc/intro.log" ] && e2e_fail "latex ran on the chapter"

# BibTeX, the first Utilities entry, on the master; it waits for a key.
e2e_keys M-1
e2e_wait_for "Press any key to return to Penwright" 60 || e2e_fail "bibtex did not run"
e2e_keys Enter
e2e_wait_editor "main.tex: 2 errors, 4 warnings, 2 pages (Alt+F9)" 60
[ -f "$doc/main.blg" ] || e2e_fail "bibtex wrote no main.blg"

# goto LINE: Ctrl+G with LINE; the status line then shows it.
goto() {
  e2e_keys C-g
  e2e_wait_for "Goto line:" || e2e_fail "no Goto Line dialog"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "$(printf ',%05d) length' "$1")" || e2e_fail "Ctrl+G $1 shows '$(status)'"
}
cursor_row() { e2e_capture | sed -n "$(($(e2e_format '#{cursor_y}') + 1))p"; }

# Alt+F9: the warning in the master (its message too long for the file's
# name beside it), the error in the chapter, then BibTeX's syntax error in
# refs.bib.
e2e_keys M-F9
e2e_wait_for "(3):LaTeX Warning: Reference \`nowhere' on page 1 undefined on input line 3." ||
  e2e_fail "first Alt+F9 shows '$(status)'"
[ "$(cursor_row)" = 'See \ref{nowhere} and \cite{knuth}.' ] || e2e_fail "the cursor row is '$(cursor_row)'"
e2e_keys M-F9
e2e_wait_for "Citation \`knuth'" || e2e_fail "second Alt+F9 shows '$(status)'"
e2e_keys M-F9
e2e_wait_for "intro.tex(3):! Undefined control sequence." ||
  e2e_fail "third Alt+F9 shows '$(status)'"
[ "$(cursor_row)" = 'An \undefinedmacro here.' ] || e2e_fail "the cursor row is '$(cursor_row)'"
# TeX's line number typed into Ctrl+G is the same line.
goto 1
goto 3
[ "$(cursor_row)" = 'An \undefinedmacro here.' ] || e2e_fail "Ctrl+G 3 went to '$(cursor_row)'"

found=0
for _ in 1 2 3 4 5 6; do
  e2e_keys M-F9
  if e2e_wait_for "refs.bib(8):I was expecting a \`,' or a \`}'---line 8 of file refs.bib" 2; then
    found=1
    break
  fi
done
[ "$found" = 1 ] || e2e_fail "no BibTeX problem in refs.bib: '$(status)'"
[ "$(cursor_row)" = "  title = {Broken}" ] || e2e_fail "the cursor row in refs.bib is '$(cursor_row)'"

e2e_keys M-F4
if e2e_wait_for "Do you really want to exit?" 2; then e2e_keys Enter; fi
e2e_wait_exit >/dev/null || e2e_fail "pw did not end"
