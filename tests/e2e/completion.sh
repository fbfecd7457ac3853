#!/usr/bin/env bash
# Completion in a real terminal: \cite{kn and ctrl+Space offer the keys of
# the .bib file the document names, with their authors; Enter inserts the
# chosen key and the closing brace, and Save & Exit writes it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf '%s\n' '\documentclass{article}' '\begin{document}' 'As shown in' \
  '\bibliography{refs}' '\end{document}' >"$E2E_TMP/paper.tex"
cat >"$E2E_TMP/refs.bib" <<'BIB'
@book{knuth1984,
  author = {Donald E. Knuth},
  title = {The {\TeX}book},
  year = 1984
}
@article{lamport1986, author = {Leslie Lamport}, title = {LaTeX}, year = 1986}
BIB

e2e_start 80 25 "$E2E_HOME/pw" paper.tex
e2e_wait_for "length=00005" || e2e_fail "paper.tex not shown"
e2e_keys Down Down End
e2e_type ' \cite{kn'
e2e_keys C-Space
e2e_wait_for "knuth1984  Donald E. Knuth, 1984" || e2e_fail "the key was not offered"
e2e_capture | grep -qF lamport1986 && e2e_fail "a key not starting with kn was offered"
e2e_keys Enter
e2e_wait_for 'As shown in \cite{knuth1984}' || e2e_fail "Enter did not insert the key"
e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
grep -qxF 'As shown in \cite{knuth1984}' "$E2E_TMP/paper.tex" || e2e_fail "the file was not saved with the key"
echo "PASS"
