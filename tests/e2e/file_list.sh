#!/usr/bin/env bash
# The file requester and the file list in a real terminal: Shift+F3 walks
# into a sub-directory and picks a file, F3 lists both files, Sort orders
# them and Enter switches to the one chosen.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR" "$E2E_TMP/doc/sub"
printf 'zeta text\n' >"$E2E_TMP/doc/sub/zeta.tex"
printf 'alpha text\n' >"$E2E_TMP/doc/sub/alpha.tex"
doc="$E2E_TMP/doc"

row() { e2e_capture | sed -n "$1p"; }

cd "$doc"
e2e_start 80 25 sh -c "cd $(printf '%q' "$doc") && exec $(printf '%q' "$E2E_HOME/pw") sub/zeta.tex"
e2e_wait_for "zeta.tex cursor=" || e2e_fail "pw did not start on zeta.tex"

# Add: the requester lists the directory; Enter on "sub" walks into it.
e2e_keys S-F3
e2e_wait_for "Add File" || e2e_fail "Shift+F3 did not open the requester"
e2e_wait_for "sub           <drawer>" || e2e_fail "the sub-directory is not listed"
e2e_type "sub"
e2e_keys Enter
e2e_wait_for "alpha   .tex" || e2e_fail "the requester did not walk into sub: $(e2e_capture)"
e2e_capture | grep -qF "$doc/sub" || e2e_fail "the directory line does not show sub"
# The file is picked in the list: Tab to the list, down to it, Enter.
e2e_keys Tab Down Down Down Enter
e2e_wait_for "alpha.tex cursor=" || e2e_fail "alpha.tex was not added: $(e2e_capture)"
[ "$(row 2)" = "alpha text" ] || e2e_fail "first text row is '$(row 2)'"

# Set: both files in the order they were opened.
e2e_keys F3
e2e_wait_for "Set File" || e2e_fail "F3 did not open the file list"
case "$(row 5)" in *"/sub/zeta.tex"*) ;; *) e2e_fail "the first entry is '$(row 5)'" ;; esac
case "$(row 6)" in *"/sub/alpha.tex"*) ;; *) e2e_fail "the second entry is '$(row 6)'" ;; esac
# Sort: alpha.tex first; the selection stays on the current file.
e2e_keys M-s
e2e_wait_for "sub/alpha.tex" || e2e_fail "the file list closed on Sort"
sleep 0.3
case "$(row 5)" in *"/sub/alpha.tex"*) ;; *) e2e_fail "after Sort the first entry is '$(row 5)'" ;; esac
case "$(row 6)" in *"/sub/zeta.tex"*) ;; *) e2e_fail "after Sort the second entry is '$(row 6)'" ;; esac
# Enter switches to the selected entry: Down selects zeta.tex.
e2e_keys Down Enter
e2e_wait_gone "Set File" || e2e_fail "Enter did not close the file list"
e2e_wait_for "zeta.tex cursor=" || e2e_fail "Enter did not switch to zeta.tex: $(e2e_capture)"
[ "$(row 2)" = "zeta text" ] || e2e_fail "first text row is '$(row 2)'"

e2e_keys M-F4
code=$(e2e_wait_exit) || e2e_fail "pw did not end on Alt+F4"
[ "$code" = 0 ] || e2e_fail "exit status $code"
echo "PASS"
