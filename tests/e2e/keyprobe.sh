#!/usr/bin/env bash
# keyprobe in a real terminal: the keys tmux sends arrive as the BIOS codes
# the editor knows, and every terminal mode is off again when it ends, by
# quitting or by a signal.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

# The last event line on the screen.
last_event() { e2e_capture | grep -E '^(key=|mouse |refused)' | tail -n 1; }

# expect EVENT-LINE TMUX-KEYS...: sends the keys, waits for the line.
expect() {
  local want=$1 got="" waited=0
  shift
  e2e_keys "$@"
  while got=$(last_event); [ "$got" != "$want" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge 50 ] && e2e_fail "keys '$*': expected '$want', last event '$got'"
  done
  # A mark between checks, so that the same line twice is told apart.
  e2e_type "~"
  while [ "$(last_event)" != "key=0x297E shift=0x0002 name=~" ]; do sleep 0.05; done
}

e2e_start 80 25 "$E2E_HOME/keyprobe"
e2e_wait_for "To quit, type q twice" || e2e_fail "keyprobe did not start"
e2e_wait_for "keyboard:" || e2e_fail "no keyboard protocol line"

modes='#{alternate_on} #{keypad_flag} #{mouse_button_flag} #{mouse_sgr_flag} #{wrap_flag}'
[ "$(e2e_format "$modes")" = "1 1 1 1 0" ] || e2e_fail "modes while running: $(e2e_format "$modes")"

expect "key=0x4800 shift=0x0000 name=Up" Up
expect "key=0x5000 shift=0x0000 name=Down" Down
expect "key=0x4B00 shift=0x0000 name=Left" Left
expect "key=0x4D00 shift=0x0000 name=Right" Right
expect "key=0x4700 shift=0x0000 name=Home" Home
expect "key=0x4F00 shift=0x0000 name=End" End
expect "key=0x4900 shift=0x0000 name=PgUp" PPage
expect "key=0x5100 shift=0x0000 name=PgDown" NPage
expect "key=0x5200 shift=0x0000 name=shift+Ins" IC
expect "key=0x5300 shift=0x0000 name=Del" DC
expect "key=0x4800 shift=0x0002 name=Up" S-Up
expect "key=0x7300 shift=0x0004 name=ctrl+Left" C-Left
expect "key=0x7400 shift=0x0004 name=ctrl+Right" C-Right
expect "key=0x7700 shift=0x0004 name=ctrl+Home" C-Home
expect "key=0x8400 shift=0x0004 name=ctrl+PgUp" C-PPage
expect "key=0x9800 shift=0x0008 name=<unknown key>" M-Up
expect "key=0x3B00 shift=0x0000 name=f1" F1
expect "key=0x3E00 shift=0x0000 name=f4" F4
expect "key=0x3F00 shift=0x0000 name=f5" F5
expect "key=0x4400 shift=0x0000 name=f10" F10
expect "key=0x8600 shift=0x0000 name=f12" F12
expect "key=0x5600 shift=0x0002 name=shift+f3" S-F3
expect "key=0x6200 shift=0x0004 name=ctrl+f5" C-F5
expect "key=0x6B00 shift=0x0008 name=alt+f4" M-F4
expect "key=0x2D00 shift=0x0008 name=alt+x" M-x
expect "key=0x7800 shift=0x0008 name=alt+1" M-1
expect "key=0x1E01 shift=0x0004 name=ctrl+a" C-a
expect "key=0x1F13 shift=0x0004 name=ctrl+s" C-s
expect "key=0x1011 shift=0x0004 name=ctrl+q" C-q
expect "key=0x2C1A shift=0x0004 name=ctrl+z" C-z
expect "key=0x2E03 shift=0x0004 name=ctrl+c" C-c
expect "key=0x0F09 shift=0x0000 name=Tab" Tab
expect "key=0x0F00 shift=0x0002 name=Back Tab" BTab
expect "key=0x1C0D shift=0x0000 name=Return" Enter
expect "key=0x0E08 shift=0x0000 name=Backsp" BSpace
expect "key=0x011B shift=0x0000 name=Esc" Escape
expect "key=0x4A2D shift=0x0000 name=num-" KP-
expect "key=0x4E2B shift=0x0000 name=num+" KP+
expect "key=0x1E61 shift=0x0000 name=a" a
expect "key=0x1E41 shift=0x0002 name=A" A
expect "key=0x0082 shift=0x0000 name=é" -l "é"
expect "key=0xFE00 shift=0x0000 name=character U+20AC" -l "€"
expect "key=0xFE00 shift=0x0000 name=character U+4E2D" -l "中"
expect "refused" -H ff
expect "mouse buttons=1 x=9 y=4" -l $'\e[<0;10;5M'
expect "mouse buttons=0 x=9 y=4" -l $'\e[<0;10;5m'

# Quitting: q twice.
e2e_keys q q
status=$(e2e_wait_exit) || e2e_fail "keyprobe did not end on q q"
[ "$status" = 0 ] || e2e_fail "exit status $status"
[ "$(e2e_format "$modes")" = "0 0 0 0 1" ] || e2e_fail "modes after quitting: $(e2e_format "$modes")"

# A fatal signal switches everything off as well, then ends the program.
e2e_start 80 25 "$E2E_HOME/keyprobe"
e2e_wait_for "keyboard:" || e2e_fail "keyprobe did not start again"
kill -TERM "$(e2e_pid)"
status=$(e2e_wait_exit) || e2e_fail "keyprobe survived SIGTERM"
[ "$status" = 143 ] || e2e_fail "SIGTERM: exit status $status"
[ "$(e2e_format "$modes")" = "0 0 0 0 1" ] || e2e_fail "modes after SIGTERM: $(e2e_format "$modes")"

# A terminal too small is refused.
e2e_start 60 25 "$E2E_HOME/keyprobe"
status=$(e2e_wait_exit) || e2e_fail "keyprobe kept a 60-column terminal"
[ "$status" = 1 ] || e2e_fail "60 columns: exit status $status"
e2e_capture -S - | grep -qF "at least 80 columns" || e2e_fail "no message for a small terminal"

echo "keyprobe: all checks passed"
