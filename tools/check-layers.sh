#!/usr/bin/env bash
# Layers only call down. Every folder of sources has its floor below; an
# include that names a folder on a higher floor than its own fails the
# check, and so does a folder the list does not place. The launcher and
# sweep are programs of their own: they stand on core/ alone. tools/,
# bench/ and tests/ stand on top and may use everything.
#
# The platform is sealed in core/console and core/dos: no other folder of
# the editor or of sweep includes a POSIX or terminal header (the launcher,
# a program of its own around fork and exec, may).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
# Lowest first; folders on one line share a floor and may not include each
# other.
floors=(
  "core"
  "help"
  "storage"
  "ui"
  "config"
  "macros"
  "editor"
  "filereq"
  "latex"
  "tex writing"
  "options"
  "shell"
  "app"
  "launcher sweep"
  "tools bench tests"
)
rank() {
  local i word
  for i in "${!floors[@]}"; do
    for word in ${floors[$i]}; do [ "$word" = "$1" ] && { echo "$i"; return; }; done
  done
  echo -1
}
may_include() {  # folder target
  case "$1" in
    launcher | sweep) [ "$2" = core ] ;;
    tools | bench | tests) return 0 ;;
    *) [ "$(rank "$2")" -ge 0 ] && [ "$(rank "$2")" -lt "$(rank "$1")" ] ;;
  esac
}
bad=0
cd "$root"
for folder in $(find . -mindepth 2 \( -name '*.cc' -o -name '*.h' \) -not -path './build*' \
                  -not -path './.git/*' | cut -d/ -f2 | sort -u); do
  if [ "$(rank "$folder")" -lt 0 ]; then
    echo "$folder/: no floor in tools/check-layers.sh"
    bad=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=${text#*\"}
    target=${target%%/*}
    [ "$target" = "$folder" ] && continue
    if ! may_include "$folder" "$target"; then
      echo "$file:$line: $folder/ includes $target/: ${text}"
      bad=1
    fi
  done < <(grep -rn --include='*.cc' --include='*.h' '^#include "[^"]*/' "$folder" || true)
done
# core/text is the floor under the rest of core/: it includes nothing else
# of the code base.
while IFS=: read -r file line text; do
  echo "$file:$line: core/text/ includes outside itself: $text"
  bad=1
done < <(grep -rn --include='*.cc' --include='*.h' '^#include "' core/text 2>/dev/null |
         grep -v '#include "core/text/' || true)
posix='unistd|fcntl|termios|poll|signal|dirent|pwd|grp|strings|utime|spawn|dlfcn|term|curses|ncurses'
posix+='|langinfo|iconv|pthread|glob|fnmatch|wordexp|regex|libgen|sys/[a-z_]+'
while IFS=: read -r file line text; do
  file=${file#./}
  case "$file" in
    build* | core/console/* | core/dos/* | launcher/* | tools/* | bench/* | tests/*) continue ;;
  esac
  echo "$file:$line: a platform header outside core/console and core/dos: $text"
  bad=1
done < <(grep -rnE --include='*.cc' --include='*.h' --exclude-dir='build*' --exclude-dir=.git \
         "^#include <($posix)\.h>" . || true)
exit "$bad"
