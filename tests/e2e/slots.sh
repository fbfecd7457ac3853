#!/usr/bin/env bash
# Three files from the command line in a real terminal: Next, Previous and
# Last switch between them, a second start reopens them with the cursor,
# and the launcher restarts the editor with the arguments it left in the
# block.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR" "$E2E_TMP/doc"
for f in a b c; do
  printf '%s line 0\r\n%s line 1\r\n%s line 2\r\n' "$f" "$f" "$f" >"$E2E_TMP/doc/$f.tex"
done
profile="$XDG_CONFIG_HOME/penwright/pw.ini"

status() { e2e_capture | sed -n 25p; }
# expect FILE CURSOR: the status line names FILE with the cursor at CURSOR
# and the first text row is FILE's first line.
expect() {
  local file=$1 cursor=$2
  e2e_wait_for "/$file.tex cursor=($cursor)" ||
    e2e_fail "status line is '$(status)', expected $file.tex at $cursor"
  [ "$(e2e_capture | sed -n 2p)" = "$file line 0" ] || e2e_fail "first text row of $file.tex"
}
leave() {
  e2e_keys M-F4
  local code
  code=$(e2e_wait_exit) || e2e_fail "pw did not end on Alt+F4"
  [ "$code" = 0 ] || e2e_fail "exit status $code"
}

# 1. The names open into slots 0-2 in their order; the last one is current.
# Next wraps from c to a, Previous goes back, Last alternates.
cd "$E2E_TMP/doc"
e2e_start 80 25 sh -c "cd $(printf '%q' "$E2E_TMP/doc") && exec $(printf '%q' "$E2E_HOME/pw") a.tex b.tex c.tex"
expect c "001,00001"
e2e_keys Down
expect c "001,00002"
e2e_keys M-F2
expect a "001,00001"
e2e_keys M-F2
expect b "001,00001"
e2e_keys C-F2
expect a "001,00001"
e2e_keys C-F2
expect c "001,00002"
e2e_keys F2
expect a "001,00001"
e2e_keys Down Down
expect a "001,00003"
leave

# 2. A second start without names reopens the same files, the cursor where
# it was.
e2e_start 80 25 "$E2E_HOME/pw"
expect a "001,00003"
e2e_keys F2
expect c "001,00002"
leave

# 3. The launcher's restart: a stand-in for pw.ovl beside a copy of pw
# leaves the restart arguments and flag in the block on its first run, as a
# hand-over does, and hands every later run to the real editor.
mkdir -p "$E2E_TMP/bin"
cp "$E2E_HOME/pw" "$E2E_TMP/bin/pw"
cat >"$E2E_TMP/bin/pw.ovl" <<EOF
#!/bin/sh
echo "\$*" >>$(printf '%q' "$E2E_TMP/runs")
case " \$* " in
  *" qbrr73 "*) exec $(printf '%q' "$E2E_HOME/pw.ovl") "\$@" ;;
esac
fd=\${1#/pw=}
printf 'qbrr73 /i%s\\000' $(printf '%q' "$profile") |
  dd of=/proc/self/fd/\$fd bs=1 seek=145 conv=notrunc 2>/dev/null
printf '\\001' | dd of=/proc/self/fd/\$fd bs=1 seek=275 conv=notrunc 2>/dev/null
EOF
chmod +x "$E2E_TMP/bin/pw.ovl"
e2e_start 80 25 "$E2E_TMP/bin/pw"
waited=0
until [ "$({ wc -l <"$E2E_TMP/runs"; } 2>/dev/null)" = 2 ]; do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 100 ] && e2e_fail "the launcher did not restart the editor: $(cat "$E2E_TMP/runs")"
done
runs=$(cat "$E2E_TMP/runs")
first=$(sed -n 1p <<<"$runs")
[ "$(sed -n 2p <<<"$runs")" = "${first%% *} qbrr73 /i$profile" ] ||
  e2e_fail "the restart did not pass the block's arguments: $runs"
# The restarted editor shows the slot current at the last exit.
expect c "001,00002"
leave
[ "$(wc -l <"$E2E_TMP/runs")" = 2 ] || e2e_fail "the launcher restarted after a final exit"
echo "PASS"
