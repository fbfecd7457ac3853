#!/usr/bin/env bash
# The launcher and the editor's spine on the real binaries in a real
# terminal: the editor's own screen, the exit, the refusals, and a crash
# that leaves the terminal usable and nothing behind.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"

# After the program, the shell prints its status and the terminal settings.
after='echo "status=$?"; stty -a | tr " " "\n" | grep -E "^-?(icanon|echo)$" | tr "\n" " "; echo; echo DONE'

# 1. pw takes the alternate screen; Alt+F4 ends it with 0 and the shell's
# screen is back.
e2e_start 80 25 sh -c "echo SHELL-SCREEN; $E2E_HOME/pw; $after"
waited=0
until [ "$(e2e_format '#{alternate_on}')" = 1 ]; do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 100 ] && e2e_fail "pw did not take the alternate screen"
done
e2e_capture | grep -q SHELL-SCREEN && e2e_fail "the editor's screen shows the shell's text"
e2e_keys M-F4
e2e_wait_for DONE || e2e_fail "pw did not end on Alt+F4"
# (tmux 3.3 sometimes puts the cursor on the last row after the alternate
# screen, so the shell's line may have scrolled into the history.)
screen=$(e2e_capture -S -)
grep -q "status=0" <<<"$screen" || e2e_fail "exit code is not 0"
grep -q SHELL-SCREEN <<<"$screen" || e2e_fail "the shell's screen is not back"
grep -q "icanon echo" <<<"$screen" || e2e_fail "the terminal is not in its old mode"
[ "$(e2e_format '#{alternate_on} #{mouse_button_flag} #{keypad_flag}')" = "0 0 0" ] ||
  e2e_fail "modes left on: $(e2e_format '#{alternate_on} #{mouse_button_flag} #{keypad_flag}')"
[ -f "$XDG_CONFIG_HOME/penwright/pw.ini" ] || e2e_fail "no profile written to the config folder"
[ "$(stat -c %a "$XDG_CONFIG_HOME/penwright")" = 700 ] || e2e_fail "config folder is not 0700"
[ "$(stat -c %a "$XDG_CONFIG_HOME/penwright/pw.ini")" = 600 ] || e2e_fail "profile is not 0600"

# 2. The editor alone refuses to run without the launcher's block.
e2e_start 80 25 sh -c "$E2E_HOME/pw.ovl; $after"
e2e_wait_for DONE || e2e_fail "pw.ovl without the block did not end"
screen=$(e2e_capture -S -)
grep -qF "Penwright Error 0x100c: Communication corrupt: pw <-> pw.ovl" <<<"$screen" ||
  e2e_fail "no communication error"
grep -q "status=0" <<<"$screen" || e2e_fail "refusal did not end with 0"

# 3. A terminal narrower than 80 columns is refused with 0x1001 and code 1.
e2e_start 60 25 sh -c "$E2E_HOME/pw; $after"
e2e_wait_for DONE || e2e_fail "pw in 60 columns did not end"
screen=$(e2e_capture -S -)
grep -qF "Penwright Error 0x1001: Video mode not supported" <<<"$screen" || e2e_fail "no 0x1001"
grep -q "status=1" <<<"$screen" || e2e_fail "a refused screen did not end with 1"

# 4. The editor killed outright: the launcher puts the terminal back, ends
# with 128 + 9, and leaves no file behind.
e2e_start 80 25 sh -c "$E2E_HOME/pw; $after"
waited=0
until [ "$(e2e_format '#{alternate_on}')" = 1 ]; do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 100 ] && e2e_fail "pw did not start"
done
# Only this test's editor: its profile lies in this test's own folder.
editor=$(pgrep -f -- "/I=$XDG_CONFIG_HOME/") || e2e_fail "no pw.ovl process"
kill -KILL "$editor"
e2e_wait_for DONE || e2e_fail "pw did not end after its editor was killed"
screen=$(e2e_capture -S -)
grep -q "status=137" <<<"$screen" || e2e_fail "launcher did not pass on the signal's code"
grep -q "icanon echo" <<<"$screen" || e2e_fail "the terminal was left in raw mode"
[ "$(e2e_format '#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}')" = "0 0 0" ] ||
  e2e_fail "modes left on after the crash"
leftovers=$(find "$TMPDIR" /dev/shm -maxdepth 1 -name 'pwblock*' 2>/dev/null | wc -l)
[ "$leftovers" = 0 ] || e2e_fail "stale block files left behind"

# 5. --help and --version are the launcher's own.
e2e_start 80 25 sh -c "$E2E_HOME/pw --version; $E2E_HOME/pw --help | head -n 3; $after"
e2e_wait_for DONE || e2e_fail "pw --help did not end"
screen=$(e2e_capture -S -)
grep -q "^Penwright " <<<"$screen" || e2e_fail "no version"
grep -q "^Usage: pw" <<<"$screen" || e2e_fail "no usage"
echo "PASS"
