#!/usr/bin/env bash
# A Utilities entry of more than 200 characters, typed into Customize Menu,
# runs whole: nothing of the command line is cut.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
export SHELL=/bin/sh
mkdir -p "$HOME" "$TMPDIR"
printf 'text\n' >"$E2E_TMP/paper.tex"
word=$(printf 'a%.0s' $(seq 1 190))
command="echo $word >$E2E_TMP/long.out"
[ "${#command}" -gt 200 ] || e2e_fail "the command is only ${#command} characters"

e2e_start 80 25 sh -c "cd '$E2E_TMP' && exec $E2E_HOME/pw paper.tex"
e2e_wait_editor "paper.tex cursor="
e2e_keys M-o c
e2e_wait_for "Customize Menu" || e2e_fail "no Customize Menu"
e2e_keys M-a
e2e_wait_for "Customize Menu/Add" || e2e_fail "no Add dialog"
e2e_type "&Long"
e2e_keys Tab
e2e_type "$command"
e2e_keys Enter
e2e_wait_gone "Customize Menu/Add" || e2e_fail "the Add dialog did not close"
e2e_keys Enter
e2e_wait_gone "Customize Menu" || e2e_fail "Customize Menu did not close"
e2e_keys M-u
e2e_wait_for "Long" || e2e_fail "the entry is not in the Utilities menu"
e2e_keys Escape M-4
e2e_wait_file "$E2E_TMP/long.out" || e2e_fail "the command did not run"
e2e_wait_editor "paper.tex cursor="
[ "$(cat "$E2E_TMP/long.out")" = "$word" ] ||
  e2e_fail "the command was cut: $(wc -c <"$E2E_TMP/long.out") bytes"
e2e_keys M-F4
if e2e_wait_for "Do you really want to exit?" 2; then e2e_keys Enter; fi
e2e_wait_exit >/dev/null || e2e_fail "pw did not end"
echo "PASS"
