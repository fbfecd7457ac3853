#!/usr/bin/env bash
# The terminal itself: without one pw says so; a terminal that shrinks
# below the editor's screen shows a short notice until it grows back.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf 'some text\n' >"$E2E_TMP/small.tex"

# 1. No controlling terminal at all.
code=0
setsid -w "$E2E_HOME/pw" "$E2E_TMP/small.tex" </dev/null >"$E2E_TMP/out" 2>&1 || code=$?
grep -q "No terminal" "$E2E_TMP/out" || e2e_fail "without a terminal pw said: $(cat "$E2E_TMP/out")"
[ "$code" = 1 ] || e2e_fail "exit status $code without a terminal"

# 2. Shrinking and growing back.
e2e_start 80 25 "$E2E_HOME/pw" small.tex
e2e_wait_for "/small.tex cursor=(001,00001)" || e2e_fail "small.tex not shown"
e2e_tmux set-option -g window-size manual
e2e_tmux resize-window -t "$E2E_TARGET" -x 60 -y 20
e2e_wait_for "Penwright needs 80 x 25" || e2e_fail "no notice in a 60 x 20 terminal"
e2e_capture | grep -q "some text" && e2e_fail "the cut-off screen is still shown"
e2e_tmux resize-window -t "$E2E_TARGET" -x 80 -y 25
e2e_wait_for "/small.tex cursor=(001,00001)" || e2e_fail "the status line did not come back"
e2e_wait_for "some text" || e2e_fail "the text did not come back"
e2e_wait_gone "Penwright needs" || e2e_fail "the notice stayed"
e2e_keys M-F4
code=$(e2e_wait_exit) || e2e_fail "pw did not end"
[ "$code" = 0 ] || e2e_fail "exit status $code"
echo "PASS"
