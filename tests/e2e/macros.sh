#!/usr/bin/env bash
# Keyboard macros in a real terminal: record a LaTeX line on F5 with
# Ctrl+L, save and exit; start again and replay it; the profile kept it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
printf '%% macros\n' >"$E2E_TMP/m.tex"
line='\section{Results}'

e2e_start 80 25 "$E2E_HOME/pw" m.tex
e2e_wait_for "/m.tex cursor=(001,00001) length=00001" || e2e_fail "m.tex not shown"
e2e_keys End Enter C-l
e2e_type "$line"
e2e_keys C-l
e2e_wait_for "Press the macro-key <F5-F8>:" || e2e_fail "no macro-key prompt: $(e2e_capture | tail -n 1)"
e2e_keys F5
e2e_wait_for "cursor=(018,00002) length=00002" || e2e_fail "recording: $(e2e_capture | tail -n 1)"
e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave"
[ "$status" = 0 ] || e2e_fail "exit status $status"

# The second start: the cursor where it was; a new line and the macro.
e2e_start 80 25 "$E2E_HOME/pw" m.tex
e2e_wait_for "/m.tex cursor=(018,00002) length=00002" || e2e_fail "second start: $(e2e_capture | tail -n 1)"
e2e_keys Enter C-Left F5
e2e_wait_for "cursor=(018,00003) length=00003" || e2e_fail "replay: $(e2e_capture | tail -n 1)"
e2e_keys S-F4
status=$(e2e_wait_exit) || e2e_fail "Shift+F4 did not leave the second time"
[ "$status" = 0 ] || e2e_fail "exit status $status"
expected=$'% macros\n\\section{Results}\n\\section{Results}\n'
[ "$(cat "$E2E_TMP/m.tex"; echo x)" = "${expected}x" ] ||
  e2e_fail "file on disk: $(od -c "$E2E_TMP/m.tex" | head -n 12)"
echo "PASS"
