#!/usr/bin/env bash
# What a new user meets at the start: names on the command line open the
# files of the directory pw was started from, on the second start too; a
# name with a blank is one file, one outside ASCII shows as its characters;
# a first start indents with Tab and Return.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR" "$E2E_TMP/one" "$E2E_TMP/two"
printf 'the paper of one\n' >"$E2E_TMP/one/paper.tex"
printf 'the paper of two\n' >"$E2E_TMP/two/paper.tex"
printf 'a blank in the name\n' >"$E2E_TMP/one/a b.tex"

row() { e2e_capture | sed -n "$(($1 + 1))p"; }
# start DIR ARGS...: pw started from DIR with the arguments as they stand.
start() {
  local dir=$1 command
  shift
  command="cd $(printf '%q' "$dir") && exec $(printf '%q' "$E2E_HOME/pw")"
  for word in "$@"; do command+=" $(printf '%q' "$word")"; done
  e2e_start 80 25 sh -c "$command"
}
leave() {
  e2e_keys M-F4
  local code
  code=$(e2e_wait_exit) || e2e_fail "pw did not end on Alt+F4"
  [ "$code" = 0 ] || e2e_fail "exit status $code"
}

# 1. Two starts from two directories with the same relative name: each
# opens the file of its own directory (the first exit's profile must not
# send the second start elsewhere).
start "$E2E_TMP/one" paper.tex
e2e_wait_for "the paper of one" || e2e_fail "first start: one/paper.tex not shown"
leave
start "$E2E_TMP/two" paper.tex
e2e_wait_for "the paper of two" || e2e_fail "second start: two/paper.tex not shown"
e2e_wait_for "/two/paper.tex" || e2e_fail "second start: the status line does not name two/paper.tex"
leave

# 2. A name with a blank is one file.
start "$E2E_TMP/one" "a b.tex"
e2e_wait_for "a blank in the name" || e2e_fail "'a b.tex' not opened as one file"
e2e_wait_for "/one/a b.tex" || e2e_fail "the status line does not name 'a b.tex'"
leave

# Quotes, '$' and (after "--") a leading '-' arrive as they are.
odd="-it's \$HOME \"q\".tex"
printf 'odd name\n' >"$E2E_TMP/one/$odd"
start "$E2E_TMP/one" -- "$odd"
e2e_wait_for "odd name" || e2e_fail "'$odd' not opened"
leave

# A name outside ASCII shows as its characters on the status line.
printf 'accents\n' >"$E2E_TMP/one/résumé.tex"
start "$E2E_TMP/one" "résumé.tex"
e2e_wait_for "/one/résumé.tex cursor=" || e2e_fail "the status line does not show 'résumé.tex'"
leave

# 3. A first start (a fresh profile): Tab indents by 2, and Return after an
# indented \begin{itemize} indents one step further.
export XDG_CONFIG_HOME="$E2E_TMP/fresh"
start "$E2E_TMP/one" list.tex
e2e_wait_for "Create?" || e2e_fail "no offer to create list.tex"
e2e_keys Enter
e2e_wait_for "/one/list.tex cursor=(001,00001)" || e2e_fail "list.tex not created"
e2e_keys Tab
e2e_wait_for "/one/list.tex cursor=(003,00001)" || e2e_fail "Tab does not step by 2"
e2e_type '\begin{itemize}'
e2e_keys Enter
e2e_wait_for "/one/list.tex cursor=(005,00002)" || e2e_fail "Return does not indent one step further"
[ "$(row 1)" = '  \begin{itemize}' ] || e2e_fail "row 1 is '$(row 1)'"
e2e_keys S-F4
code=$(e2e_wait_exit) || e2e_fail "pw did not end on Shift+F4"
[ "$code" = 0 ] || e2e_fail "exit status $code"
[ "$(head -n 1 "$E2E_TMP/one/list.tex" | tr -d '\r')" = '  \begin{itemize}' ] ||
  e2e_fail "list.tex holds '$(cat -A "$E2E_TMP/one/list.tex")'"
echo "PASS"
