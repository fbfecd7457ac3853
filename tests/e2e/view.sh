#!/usr/bin/env bash
# The editor shows a file named on the command line and its cursor keys,
# a mouse click and the status line work in a real terminal.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"

# 200 lines; line i is "line i" and i % 40 dots.
awk 'BEGIN { for (i = 0; i < 200; i++) { s = sprintf("line %03d ", i); for (j = 0; j < i % 40; j++) s = s "."; print s } }' \
  >"$E2E_TMP/paper.tex"

status() { e2e_capture | sed -n 25p; }
# expect_status TEXT: waits until the status line holds TEXT.
expect_status() {
  e2e_wait_for "$1" || e2e_fail "status line is '$(status)', expected '$1'"
}

e2e_start 80 25 "$E2E_HOME/pw" paper.tex
# The file is named by its full path, shortened to the status line's 27.
expect_status "/paper.tex cursor=(001,00001) length=00200   mark=(001,00001)"
[ "$(e2e_capture | sed -n 2p)" = "line 000" ] || e2e_fail "first text row: $(e2e_capture | sed -n 2p)"
[ "$(e2e_capture | sed -n 24p)" = "line 022 ......................" ] || e2e_fail "last text row"

e2e_keys Down Down Down Right Right
expect_status "cursor=(003,00004)"
e2e_keys NPage
expect_status "cursor=(003,00024)"
[ "$(e2e_capture | sed -n 2p)" = "line 020 ...................." ] || e2e_fail "page down did not scroll"
e2e_keys C-NPage
expect_status "cursor=(003,00200)"
[ "$(e2e_capture | sed -n 24p)" = "line 199 ......................................." ] ||
  e2e_fail "the last line is not on the last row"
e2e_keys End
expect_status "cursor=(049,00200)"
e2e_keys End
expect_status "cursor=(050,00200)"
e2e_keys Home Up Up
expect_status "cursor=(001,00198)"
e2e_keys C-PPage
expect_status "cursor=(001,00001)"
e2e_keys C-z
expect_status "cursor=(006,00001)"
e2e_keys C-z
expect_status "cursor=(001,00002)"
# A left click on text row 6, column 11 (1-based, as the terminal reports).
e2e_type $'\e[<0;11;7M'
e2e_type $'\e[<0;11;7m'
expect_status "cursor=(011,00006)"
e2e_keys C-a
e2e_wait_for "ctrl+a is unassigned" || e2e_fail "no unassigned message"

e2e_keys M-F4
status=$(e2e_wait_exit) || e2e_fail "pw did not end on Alt+F4"
[ "$status" = 0 ] || e2e_fail "exit status $status"
echo "PASS"
