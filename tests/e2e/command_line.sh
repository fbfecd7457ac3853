#!/usr/bin/env bash
# The command line as Unix programs have it: "+LINE" opens the file at that
# line (the "$EDITOR +LINE FILE" form of viewers and git), "--" ends the
# options, and an unknown option shows the usage on standard error and
# ends with status 2, before anything is created or drawn.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
seq -f 'line %g' 1 60 >"$E2E_TMP/paper.tex"
printf 'a name with a dash\n' >"$E2E_TMP/-x.tex"

leave() {
  e2e_keys M-F4
  local code
  code=$(e2e_wait_exit) || e2e_fail "pw did not end on Alt+F4"
  [ "$code" = 0 ] || e2e_fail "exit status $code"
}

# 1. Mistakes: the usage on standard error, nothing on standard output.
for option in -x --foo --help=1 +3x; do
  code=0
  (cd "$E2E_TMP" && "$E2E_HOME/pw" "$option" paper.tex) >"$E2E_TMP/out" 2>"$E2E_TMP/err" \
    </dev/null || code=$?
  [ "$code" = 2 ] || e2e_fail "pw $option: exit status $code"
  [ ! -s "$E2E_TMP/out" ] || e2e_fail "pw $option wrote to standard output: $(cat "$E2E_TMP/out")"
  grep -q '^Usage: pw ' "$E2E_TMP/err" || e2e_fail "pw $option: no usage: $(cat "$E2E_TMP/err")"
  head -n 1 "$E2E_TMP/err" | grep -qF -- "${option%%=*}" || e2e_fail "pw $option: $(head -n 1 "$E2E_TMP/err")"
done
[ ! -e "$XDG_CONFIG_HOME" ] || e2e_fail "a refused command line created the profile's folder"
"$E2E_HOME/pw" --help >"$E2E_TMP/out" 2>"$E2E_TMP/err" || e2e_fail "pw --help failed"
grep -q '^Usage: pw ' "$E2E_TMP/out" && [ ! -s "$E2E_TMP/err" ] || e2e_fail "pw --help: not on stdout"

# 2. "+30": the cursor at the start of line 30, on the screen.
e2e_start 80 25 "$E2E_HOME/pw" +30 paper.tex
e2e_wait_for "paper.tex cursor=" || e2e_fail "paper.tex not shown"
waited=0
until row=$(e2e_format '#{cursor_y}') && [ "$(e2e_format '#{cursor_x}')" = 0 ] &&
  e2e_capture | sed -n "$((row + 1))p" | grep -qx 'line 30 *'; do
  sleep 0.1
  waited=$((waited + 1))
  [ "$waited" -ge 50 ] && e2e_fail "the cursor is not on line 30 (row $row)"
done
leave

# 3. After "--" a name beginning with '-' is a file.
e2e_start 80 25 "$E2E_HOME/pw" -- -x.tex
e2e_wait_for "/-x.tex cursor=" || e2e_fail "-x.tex not opened"
e2e_capture | grep -q '^a name with a dash' || e2e_fail "-x.tex not shown"
leave
echo "PASS"
