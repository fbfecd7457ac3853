#!/usr/bin/env bash
# Build and PreView with the real latexmk, pdflatex, bibtex, makeindex,
# synctex and pdftotext: one Build settles a document with a citation, a
# bibliography and an index; PreView without a display shows the text of
# the page that holds the cursor's line; a document whose references never
# settle is reported; an error in an included file is found from its
# file:line report; without latexmk, Build offers the TeX run.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
E2E_TIMEOUT=30

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
export SHELL=/bin/sh PAGER=cat
unset DISPLAY WAYLAND_DISPLAY
doc="$E2E_TMP/doc"
mkdir -p "$HOME" "$TMPDIR" "$doc"
cat >"$doc/thesis.tex" <<'TEX'
\documentclass{article}
\usepackage{makeidx}
\makeindex
\begin{document}
Knuth wrote a book\index{Knuth} \cite{knuth84}.
\newpage
This is the text of page two.
\newpage
This is the text of page three.
\newpage
\bibliographystyle{plain}
\bibliography{refs}
\printindex
\end{document}
TEX
cat >"$doc/refs.bib" <<'BIB'
@book{knuth84, author={Donald E. Knuth}, title={The {\TeX}book},
  publisher={Addison-Wesley}, year={1984}}
BIB

e2e_start 80 25 sh -c "cd '$doc' && exec $E2E_HOME/pw thesis.tex"
e2e_wait_editor "thesis.tex cursor="

# 1. One Build (ctrl+f5): latexmk runs LaTeX, BibTeX, MakeIndex and LaTeX
# again until the references settle; the editor comes back with the summary.
e2e_keys C-F5
e2e_wait_editor "thesis.tex: no problems" 120
[ -f "$doc/thesis.ind" ] || e2e_fail "MakeIndex did not run"
text=$(pdftotext "$doc/thesis.pdf" -)
grep -q "book \[1\]" <<<"$text" || e2e_fail "the citation is not resolved: $text"
grep -q "The TEXbook" <<<"$text" || e2e_fail "no bibliography: $text"
grep -q "Knuth, 1" <<<"$text" || e2e_fail "no index: $text"
[ -f "$doc/thesis.synctex.gz" ] || e2e_fail "no SyncTeX data"
# The error viewer reads the final run's log: nothing to show.
e2e_keys M-F9
e2e_wait_for "<no more errors>" || e2e_fail "Alt+F9 after a clean build"

# 2. PreView on line 9 (page three) shows page three's text, not the rest.
"$E2E_HOME/pw" --goto "$doc/thesis.tex:9"
e2e_wait_for "cursor=(001,00009)" || e2e_fail "the cursor did not reach line 9"
e2e_keys M-F6
waited=0
until e2e_capture -a 2>/dev/null | grep -q "text of page three"; do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 300 ] && e2e_fail "PreView did not show page three: $(e2e_capture -a 2>/dev/null)"
done
e2e_capture -a 2>/dev/null | grep -q "text of page two" && e2e_fail "PreView showed more than page three"
e2e_wait_editor "thesis.tex cursor=(001,00009)"

# 3. A document whose labels change on every run: latexmk gives up after
# its last run, and the summary says so.
cat >"$doc/loop.tex" <<'TEX'
\documentclass{article}
\begin{document}
\makeatletter
\immediate\write\@auxout{\string\newlabel{r}{{\number\pdfuniformdeviate 100000}{1}}}
\makeatother
See \ref{r}.
\end{document}
TEX
"$E2E_HOME/pw" --goto "$doc/loop.tex:1"
e2e_wait_for "/loop.tex cursor=" || e2e_fail "loop.tex was not opened"
e2e_keys C-F5
e2e_wait_editor "latexmk gave up, references unsettled" 120

# 4. An error in an included file, reported as file:line: Alt+F9 goes there.
printf '\\documentclass{article}\n\\begin{document}\n\\input{part}\n\\end{document}\n' \
  >"$doc/whole.tex"
printf 'fine\nalso fine\n\\undefinedthing here\n' >"$doc/part.tex"
"$E2E_HOME/pw" --goto "$doc/whole.tex:1"
e2e_wait_for "/whole.tex cursor=" || e2e_fail "whole.tex was not opened"
e2e_keys C-F5
e2e_wait_editor "whole.tex: 1 error" 120
grep -q '^\./part\.tex:3: Undefined control sequence' "$doc/whole.log" ||
  e2e_fail "no file:line error in the log"
e2e_keys M-F9
e2e_wait_for "part.tex(3):! Undefined control sequence" ||
  e2e_fail "Alt+F9 did not go to part.tex, line 3"

# 5. Without latexmk on PATH: a box names the package and offers the TeX run.
e2e_keys M-F4
if e2e_wait_for "Do you really want to exit?" 2; then e2e_keys Enter; fi
e2e_wait_exit >/dev/null || e2e_fail "pw did not end"
bin="$E2E_TMP/bin"
mkdir -p "$bin"
for program in sh latex; do ln -s "$(command -v $program)" "$bin/$program"; done
e2e_start 80 25 env PATH="$bin" sh -c "cd '$doc' && exec $E2E_HOME/pw thesis.tex"
e2e_wait_editor "thesis.tex cursor="
e2e_keys C-F5
e2e_wait_for "Debian package 'latexmk'" || e2e_fail "no box for a missing latexmk"
rm -f "$doc/thesis.log"
e2e_keys Enter
e2e_wait_file "$doc/thesis.log" || e2e_fail "Yes did not run TeX"
e2e_wait_editor "thesis.tex cursor="
e2e_keys M-F4
if e2e_wait_for "Do you really want to exit?" 2; then e2e_keys Enter; fi
e2e_wait_exit >/dev/null || e2e_fail "pw did not end"
echo "PASS"
