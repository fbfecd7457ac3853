#!/usr/bin/env bash
# The option dialogs on the real binaries in a real terminal: what is
# ticked and typed in them reaches the programs. Stand-ins for latex,
# dvips and pdftops on PATH write down the arguments and environment they
# received.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
E2E_TIMEOUT=30

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
export SHELL=/bin/sh
unset DISPLAY WAYLAND_DISPLAY
doc="$E2E_TMP/doc"
bin="$E2E_TMP/bin"
mkdir -p "$HOME" "$TMPDIR" "$doc" "$bin"
printf '\\documentclass{article}\n\\begin{document}\nHello.\n\\end{document}\n' >"$doc/paper.tex"
for program in latex dvips pdftops; do
  cat >"$bin/$program" <<STANDIN
#!/bin/sh
printf '%s\n' "\$@" >"$E2E_TMP/$program.args"
env >"$E2E_TMP/$program.env"
STANDIN
  chmod +x "$bin/$program"
done
export PATH="$bin:$PATH"


e2e_start 80 25 sh -c "cd '$doc' && exec $E2E_HOME/pw paper.tex"
e2e_wait_editor "paper.tex cursor="

# 1. TeX Options: a new profile has Nonstop Mode ticked; Alt+F5 runs latex
# with it, making PDF as a first start chose.
e2e_keys M-o t
e2e_wait_for "TeX Options" || e2e_fail "no TeX Options dialog"
e2e_wait_for "[X] Nonstop Mode" || e2e_fail "Nonstop Mode is not ticked on a first start"
e2e_keys Enter
e2e_wait_gone "TeX Options" || e2e_fail "the dialog did not close"
e2e_keys M-F5
e2e_wait_file "$E2E_TMP/latex.args" || e2e_fail "latex did not run"
e2e_wait_editor "paper.tex cursor="
expected=$(printf '%s\n' -interaction=nonstopmode -output-format=pdf -synctex=1 "$doc/paper.tex")
[ "$(cat "$E2E_TMP/latex.args")" = "$expected" ] ||
  e2e_fail "latex got: $(cat "$E2E_TMP/latex.args")"
grep -qx 'max_print_line=32000' "$E2E_TMP/latex.env" || e2e_fail "latex's log would wrap"

# 2. The PostScript dialog (Alt+F8): an output file, and pages 2 to 3 set
# through its Pages button; "Print" runs pdftops on the PDF with them.
e2e_keys M-F8
e2e_wait_for "Postscript" || e2e_fail "no PostScript dialog"
e2e_type "paper.ps"
e2e_keys M-g
e2e_wait_for "Selection" || e2e_fail "no Pages dialog"
e2e_keys M-g
e2e_type "2"
e2e_keys M-d
e2e_type "3"
e2e_keys Enter
e2e_wait_gone "Selection" || e2e_fail "the Pages dialog did not close"
e2e_keys Enter
e2e_wait_file "$E2E_TMP/pdftops.args" || e2e_fail "pdftops did not run"
e2e_wait_editor "paper.tex cursor="
expected=$(printf '%s\n' -f 2 -l 3 "$doc/paper.pdf" paper.ps)
[ "$(cat "$E2E_TMP/pdftops.args")" = "$expected" ] ||
  e2e_fail "pdftops got: $(cat "$E2E_TMP/pdftops.args")"

# 3. A stand-alone DVI file instead of the document: dvips gets it, with
# the output and pages stored before.
rm -f "$E2E_TMP/dvips.args"
e2e_keys M-F8
e2e_wait_for "Postscript" || e2e_fail "no PostScript dialog"
e2e_keys M-f Tab
e2e_type "$doc/other.dvi"
e2e_keys Enter
e2e_wait_file "$E2E_TMP/dvips.args" || e2e_fail "dvips did not run for the stand-alone file"
e2e_wait_editor "paper.tex cursor="
expected=$(printf '%s\n' -o paper.ps -p 2 -l 3 "$doc/other.dvi")
[ "$(cat "$E2E_TMP/dvips.args")" = "$expected" ] ||
  e2e_fail "dvips got for the stand-alone file: $(cat "$E2E_TMP/dvips.args")"
# Printing the DVI did not turn the document's output into DVI.
rm -f "$E2E_TMP/latex.args"
e2e_keys M-F5
e2e_wait_file "$E2E_TMP/latex.args" || e2e_fail "latex did not run again"
e2e_wait_editor "paper.tex cursor="
grep -qx -- -output-format=pdf "$E2E_TMP/latex.args" ||
  e2e_fail "the output is no longer PDF: $(cat "$E2E_TMP/latex.args")"

# 4. "&OK" in the PostScript dialog stores and runs nothing.
rm -f "$E2E_TMP/dvips.args"
e2e_keys M-F8
e2e_wait_for "Postscript" || e2e_fail "no PostScript dialog"
e2e_keys M-o
e2e_wait_gone "Post Repeat" || e2e_fail "OK did not close the dialog"
sleep 0.5
[ -e "$E2E_TMP/dvips.args" ] && e2e_fail "OK ran dvips"

e2e_keys M-F4
e2e_wait_for "Discard the changes to" && e2e_keys y
e2e_wait_exit >/dev/null || e2e_fail "pw did not end"
echo "PASS"
