#!/usr/bin/env bash
# A bracketed paste in a real terminal: three lines with a tab arrive as
# text (no indent added, the tab kept), and one Undo takes them back; the
# mouse wheel scrolls the text.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
awk 'BEGIN { for (i = 0; i < 100; i++) printf "line %03d\n", i }' >"$E2E_TMP/long.tex"
printf '\n' >"$E2E_TMP/paste.tex"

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

# 1. The paste: auto-indent is on (a first start), yet the lines come as
# they were copied.
e2e_start 80 25 "$E2E_HOME/pw" paste.tex
e2e_wait_for "/paste.tex cursor=(001,00001)" || e2e_fail "paste.tex not shown"
e2e_tmux set-buffer -b snippet $'\\begin{itemize}\n\t\\item one\n  \\item two'
e2e_tmux paste-buffer -p -b snippet -t "$E2E_TARGET"
expect_row 1 '\begin{itemize}'
expect_row 2 '        \item one'
expect_row 3 '  \item two'
e2e_wait_for "cursor=(012,00003)" || e2e_fail "the cursor is not after the paste"
e2e_keys C-h
expect_row 1 ''
expect_row 2 ''
e2e_wait_for "cursor=(001,00001)" || e2e_fail "one Undo did not take the paste back"
e2e_keys M-F4
e2e_wait_for "Discard the changes to" 2 && e2e_keys y
code=$(e2e_wait_exit) || e2e_fail "pw did not end"
[ "$code" = 0 ] || e2e_fail "exit status $code"

# 2. The wheel: three lines a notch, down and up.
e2e_start 80 25 "$E2E_HOME/pw" long.tex
expect_row 1 "line 000"
e2e_type $'\e[<65;10;5M'
expect_row 1 "line 003"
e2e_type $'\e[<65;10;5M\e[<65;10;5M'
expect_row 1 "line 009"
e2e_type $'\e[<64;10;5M'
expect_row 1 "line 006"
e2e_keys M-F4
code=$(e2e_wait_exit) || e2e_fail "pw did not end"
[ "$code" = 0 ] || e2e_fail "exit status $code"
echo "PASS"
