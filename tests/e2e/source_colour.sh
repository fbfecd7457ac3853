#!/usr/bin/env bash
# TeX source in colour in a real terminal: a .tex file's rows carry more
# colours than a plain text file's with the same text, and the Common keys
# map chosen in Editor Settings saves with Ctrl+S and leaves with Ctrl+Q.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
text='\emph{x} $y$ plain % note'
printf '%s\n' "$text" >"$E2E_TMP/doc.tex"
printf '%s\n' "$text" >"$E2E_TMP/doc.txt"

# The distinct colour changes in the first text row.
colours() {
  e2e_capture -e | sed -n 2p | grep -o $'\e\\[[0-9;]*m' | sort -u | wc -l
}

e2e_start 80 25 "$E2E_HOME/pw" doc.txt
e2e_wait_for "/doc.txt cursor=" || e2e_fail "doc.txt not shown"
plain=$(colours)
e2e_keys M-F4
e2e_wait_exit >/dev/null || e2e_fail "Alt+F4 did not leave"

e2e_start 80 25 "$E2E_HOME/pw" doc.tex
e2e_wait_for "/doc.tex cursor=" || e2e_fail "doc.tex not shown"
coloured=$(colours)
echo "colours: plain $plain, TeX $coloured"
[ "$coloured" -ge $((plain + 3)) ] || e2e_fail "TeX row has $coloured colours, plain $plain"

# Common keys from Editor Settings: Ctrl+S saves at once, Ctrl+Q leaves.
e2e_keys M-e
e2e_wait_for "Editor Settings..." || e2e_fail "no Edit menu"
e2e_keys e
e2e_wait_for "Common Keys" || e2e_fail "no settings dialog"
e2e_keys M-k Enter
e2e_wait_gone "Word Wrap Column:" || e2e_fail "the dialog stayed"
e2e_type "A"
e2e_keys C-s
for _ in $(seq 100); do
  grep -q '^A\\emph' "$E2E_TMP/doc.tex" && break
  sleep 0.1
done
grep -q '^A\\emph' "$E2E_TMP/doc.tex" || e2e_fail "Ctrl+S did not save: $(head -1 "$E2E_TMP/doc.tex")"
e2e_keys C-q
status=$(e2e_wait_exit) || e2e_fail "Ctrl+Q did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"
echo "PASS"
