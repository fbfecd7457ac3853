#!/usr/bin/env bash
# A viewer's click in a real terminal: "pw --goto FILE:LINE" moves the
# running editor there, also when it comes back from a program; a malformed
# request, a missing file and a socket that is not the user's own change
# nothing; with no editor running, the request starts one on the file at
# that line.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR" "$E2E_TMP/chapters"
socket="$XDG_RUNTIME_DIR/penwright-goto"
for i in $(seq 1 20); do echo "intro line $i"; done >"$E2E_TMP/chapters/intro.tex"
printf '\\documentclass{article}\n\\begin{document}\n\\input{chapters/intro}\n\\end{document}\n' \
  >"$E2E_TMP/main.tex"
cd "$E2E_TMP"
pw="$E2E_HOME/pw"

e2e_start 80 25 "$pw" main.tex
e2e_wait_for "/main.tex cursor=(001,00001)" || e2e_fail "main.tex not shown"
e2e_wait_file "$socket" 10 || e2e_fail "the editor does not listen"

"$pw" --goto chapters/intro.tex:12 || e2e_fail "--goto failed"
e2e_wait_for "intro.tex cursor=(001,00012)" 2 || e2e_fail "the editor did not move to line 12"
e2e_capture | grep -q "intro line 12" || e2e_fail "line 12 not on the screen"

# Malformed requests are ignored; the editor keeps listening.
python3 - "$socket" <<'PY'
import socket, sys
for text in (b"hello\n", b"goto -3 0 /etc/passwd\n", b"goto 1 1 chapters/intro.tex\n", b"x" * 9000):
    s = socket.socket(socket.AF_UNIX)
    s.connect(sys.argv[1])
    s.sendall(text)
    s.close()
PY
if "$pw" --goto missing.tex:3 2>"$E2E_TMP/err"; then e2e_fail "a missing file was sent"; fi
grep -q "missing.tex" "$E2E_TMP/err" || e2e_fail "no reason given: $(cat "$E2E_TMP/err")"
if "$pw" --goto chapters/intro.tex:-2 2>/dev/null; then e2e_fail "a negative line was sent"; fi
sleep 0.3
e2e_capture | tail -n 1 | grep -q "intro.tex cursor=(001,00012)" || e2e_fail "a bad request moved the editor"

# A line past the end goes to the last line; the column counts from 1.
"$pw" --goto main.tex:99:4
e2e_wait_for "/main.tex cursor=(004,00004)" 2 || e2e_fail "past the end: $(e2e_capture | tail -n 1)"

# A socket others may use is refused, and so is a plain file planted there.
mv "$socket" "$socket.kept"
python3 -c 'import socket,sys,os; s=socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); os.chmod(sys.argv[1], 0o666); s.listen(1)' "$socket"
if "$pw" --goto main.tex:1 2>"$E2E_TMP/err"; then e2e_fail "an open socket was used"; fi
grep -q "refused" "$E2E_TMP/err" || e2e_fail "no refusal: $(cat "$E2E_TMP/err")"
rm -f "$socket"
echo planted >"$socket"
if "$pw" --goto main.tex:1 2>"$E2E_TMP/err"; then e2e_fail "a planted file was used"; fi
grep -q "refused" "$E2E_TMP/err" || e2e_fail "no refusal: $(cat "$E2E_TMP/err")"
rm -f "$socket"
mv "$socket.kept" "$socket"
"$pw" --goto main.tex:2
e2e_wait_for "/main.tex cursor=(001,00002)" 2 || e2e_fail "the editor's own socket no longer served"

# A request while a program runs in the editor's place waits for the
# editor to come back.
e2e_keys M-f c
e2e_wait_for "Shell Command" || e2e_fail "no Shell Command dialog"
e2e_type "sleep 1"
e2e_keys Enter
e2e_wait_gone "main.tex cursor=" || e2e_fail "the command did not start"
"$pw" --goto chapters/intro.tex:15 || e2e_fail "--goto during a command failed"
e2e_wait_editor "intro.tex cursor=(001,00015)" 10

# After the exit the name is gone; a request from a terminal starts an
# editor on the file at that line.
e2e_keys M-F4
status=$(e2e_wait_exit) || e2e_fail "Alt+F4 did not leave"
[ ! -e "$socket" ] || e2e_fail "the socket outlived the editor"
e2e_start 80 25 "$pw" --goto chapters/intro.tex:7
e2e_wait_for "intro.tex cursor=(001,00007)" 10 || e2e_fail "no editor started at line 7"
e2e_keys M-F4
e2e_wait_exit >/dev/null || e2e_fail "the second editor did not leave"
echo "PASS"
