#!/usr/bin/env bash
# The Debian package as a user gets it: cpack builds it from this build into
# a scratch folder, dpkg -x unpacks it into a scratch root, and everything
# runs from there: pw --version from PATH, keyprobe beside it, the editor
# with its help database and its map file (a TeX run, which needs both the
# map and the restart of pw.ovl from libexec), and the manual page, which
# groff formats without a warning.
set -euo pipefail
build=$(cd "${1:?usage: deb.sh BUILD-FOLDER}" && pwd)
. "$(dirname "$0")/../e2e/lib.sh"
e2e_init "$build/bin"
for tool in cpack dpkg dpkg-deb groff latex; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
done
E2E_TIMEOUT=60

out="$E2E_TMP/out" root="$E2E_TMP/root"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$E2E_TMP/cpack.log" 2>&1 ||
  e2e_fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
debs=("$out"/*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || e2e_fail "cpack made no single package: ${debs[*]}"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = penwright ] || e2e_fail "package name $(dpkg-deb -f "$deb" Package)"
dpkg -x "$deb" "$root"

# The layout: programs, the editor's parts, nothing elsewhere.
for program in usr/bin/pw usr/bin/keyprobe usr/libexec/penwright/pw.ovl usr/libexec/penwright/sweep; do
  [ -x "$root/$program" ] || e2e_fail "$program is missing"
done
for file in usr/share/penwright/pw.map usr/share/penwright/pw.hlp usr/share/man/man1/pw.1.gz; do
  [ -f "$root/$file" ] || e2e_fail "$file is missing"
done
[ -x "$root/usr/share/penwright/pw-view" ] || e2e_fail "PreView's pw-view is missing"
stray=$(cd "$root" && find . -type f | grep -v -E '^\./usr/(bin/(pw|keyprobe)|libexec/penwright/|share/(penwright|doc/penwright)/|share/man/man1/pw\.1\.gz$)' || true)
[ -z "$stray" ] || e2e_fail "files outside the layout: $stray"

export PATH="$root/usr/bin:$PATH"
version=$(pw --version) || e2e_fail "pw --version failed"
[ "$version" = "Penwright $(dpkg-deb -f "$deb" Version)" ] || e2e_fail "pw --version says '$version'"
[ "$(printf '\033[A' | keyprobe --decode)" = "key=0x4800 shift=0x0000 name=Up" ] ||
  e2e_fail "keyprobe does not decode Up"

# The manual page: no warnings, and the parts a user looks for.
zcat "$root/usr/share/man/man1/pw.1.gz" >"$E2E_TMP/pw.1"
warnings=$(groff -man -ww -z "$E2E_TMP/pw.1" 2>&1)
[ -z "$warnings" ] || e2e_fail "groff warns: $warnings"
for section in SYNOPSIS OPTIONS KEYS "THE PROFILE" ENVIRONMENT FILES "EXIT STATUS"; do
  grep -q "^\.SH \"*$section\"*\$" "$E2E_TMP/pw.1" || e2e_fail "the manual page has no $section"
done
groff -man -Tascii -P -cbou "$E2E_TMP/pw.1" >"$E2E_TMP/pw.txt"
options=$(pw --help | sed -n 's/^  \([-+/][^ ,<]*\).*/\1/p')
[ -n "$options" ] || e2e_fail "pw --help lists no options"
for option in $options; do
  grep -qiF -- "$option" "$E2E_TMP/pw.txt" || e2e_fail "the manual page does not explain $option"
done

# The installed editor: help from share/penwright, a TeX run through the
# map, and back.
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" TMPDIR="$E2E_TMP/tmp" PAGER=cat
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$TMPDIR" "$E2E_TMP/doc"
printf '\\documentclass{article}\n\\begin{document}\nHello.\n\\end{document}\n' >"$E2E_TMP/doc/paper.tex"
e2e_start 80 25 sh -c "cd '$E2E_TMP/doc' && exec pw paper.tex"
e2e_wait_editor "paper.tex cursor="
e2e_keys F1
e2e_wait_for "Help: Contents" || e2e_fail "no help from the installed pw.hlp"
e2e_keys Escape
e2e_wait_gone "Help: Contents" || e2e_fail "the help did not close"
e2e_keys M-F5
# A first start makes PDF.
e2e_wait_file "$E2E_TMP/doc/paper.pdf" || e2e_fail "latex did not run through the installed pw.map"
e2e_wait_editor "paper.tex cursor="
# PreView through the installed pw-view: the page's text in the terminal.
e2e_keys M-F6
waited=0
until e2e_capture -a 2>/dev/null | grep -q "Hello\."; do
  sleep 0.1; waited=$((waited + 1))
  [ "$waited" -ge 300 ] && e2e_fail "the installed PreView showed nothing: $(e2e_capture -a 2>/dev/null)"
done
e2e_wait_editor "paper.tex cursor="
e2e_keys M-F4
code=$(e2e_wait_exit) || e2e_fail "pw did not end"
[ "$code" = 0 ] || e2e_fail "exit status $code"
echo "PASS"
