#!/usr/bin/env bash
# PreView's viewers where a graphical display exists, through pw-view:
# stand-ins on PATH write down the arguments each viewer gets (forward
# search at the cursor's place, the editor command for the way back), the
# first viewer found wins, and a missing viewer or file is said plainly.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

export HOME="$E2E_TMP/home" TMPDIR="$E2E_TMP/tmp" DISPLAY=:99
unset WAYLAND_DISPLAY PENWRIGHT_PDF_VIEWER
mkdir -p "$HOME" "$TMPDIR"
view="$E2E_HOME/pw-view"
src="$E2E_TMP/ch/intro.tex"
mkdir -p "$E2E_TMP/ch"
: >"$src"
: >"$E2E_TMP/thesis.pdf"
: >"$E2E_TMP/thesis.dvi"
# synctex names page 3 for every place.
base="$E2E_TMP/base"
mkdir -p "$base"
for program in sh sed head dirname setsid nohup; do
  command -v "$program" >/dev/null && ln -s "$(command -v "$program")" "$base/$program"
done
printf '#!/bin/sh\necho Page:3\n' >"$base/synctex"
chmod +x "$base/synctex"

# standin NAME...: viewers that record their arguments, one per line.
standins() {
  bin="$E2E_TMP/bin.$1"
  rm -rf "$bin"
  mkdir -p "$bin"
  for name in "$@"; do
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/%s.args"\n' "$E2E_TMP" "$name" >"$bin/$name"
    chmod +x "$bin/$name"
  done
  rm -f "$E2E_TMP"/*.args
}

# expect NAME FILE ARGUMENTS...: pw-view on FILE at line 12, column 3 ran NAME with them.
expect() {
  local name=$1 file=$2
  shift 2
  PATH="$bin:$base" sh "$view" "$file" 12 3 "$src" </dev/null || e2e_fail "pw-view failed for $name"
  e2e_wait_file "$E2E_TMP/$name.args" 5 || e2e_fail "$name was not started"
  sleep 0.1
  local expected
  expected=$(printf '%s\n' "$@")
  [ "$(cat "$E2E_TMP/$name.args")" = "$expected" ] ||
    e2e_fail "$name got: $(cat "$E2E_TMP/$name.args")"
}

pdf="$E2E_TMP/thesis.pdf"
standins all zathura mupdf evince okular xdg-open
expect zathura "$pdf" --synctex-forward "12:3:$src" \
  --synctex-editor-command "$E2E_HOME/pw --goto %{input}:%{line}" "$pdf"
standins nozathura mupdf evince okular xdg-open
expect mupdf "$pdf" "$pdf" 3
standins evince evince okular xdg-open
expect evince "$pdf" --page-index=3 "$pdf"
standins okular okular xdg-open
expect okular "$pdf" --unique "$pdf#src:12 $src"
standins desktop xdg-open
expect xdg-open "$pdf" "$pdf"
standins chosen zathura myviewer
PENWRIGHT_PDF_VIEWER="myviewer --fit" expect myviewer "$pdf" --fit "$pdf"
standins xdvi xdvi
PATH="$bin:$base" sh "$view" "$E2E_TMP/thesis.dvi" 12 3 "$src" -s 2 -- -q </dev/null
e2e_wait_file "$E2E_TMP/xdvi.args" 5 || e2e_fail "xdvi was not started"
sleep 0.1
[ "$(cat "$E2E_TMP/xdvi.args")" = "$(printf '%s\n' -s 2 -sourceposition "12:3 $src" \
  -editor "$E2E_HOME/pw --goto %f:%l" "$E2E_TMP/thesis.dvi")" ] ||
  e2e_fail "xdvi got: $(cat "$E2E_TMP/xdvi.args")"

# A viewer that never ends does not hold PreView.
printf '#!/bin/sh\nsleep 8\n' >"$bin/xdvi"
start=$(date +%s)
PATH="$bin:$base:/bin:/usr/bin" sh "$view" "$E2E_TMP/thesis.dvi" 1 1 "$src" </dev/null
[ $(($(date +%s) - start)) -lt 5 ] || e2e_fail "PreView waited for its viewer"

# No viewer, and no output file: said plainly.
standins none
if out=$(PATH="$bin:$base" sh "$view" "$pdf" 1 1 "$src" 2>&1 </dev/null); then
  e2e_fail "no viewer passed"
fi
grep -q "No PDF viewer found" <<<"$out" || e2e_fail "no viewer: $out"
if out=$(PATH="$bin:$base" sh "$view" "$E2E_TMP/none.pdf" 1 1 "$src" 2>&1 </dev/null); then
  e2e_fail "a missing PDF passed"
fi
grep -q "build the document first" <<<"$out" || e2e_fail "missing PDF: $out"
echo "PASS"
