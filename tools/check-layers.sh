#!/usr/bin/env bash
# Layers only call down. Lowest first: core, help, ui, storage, config;
# everything else (editor, shell, tex, ..., app) stands above them. Prints
# every include in those five folders that names a folder above its own
# and fails when there is one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
order=(core help ui storage config)
rank() {
  local i
  for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo 99
}
bad=0
for layer in "${order[@]}"; do
  mine=$(rank "$layer")
  while IFS=: read -r file line text; do
    target=${text#*\"}
    target=${target%%/*}
    [ "$target" = "$layer" ] && continue
    if [ "$(rank "$target")" -gt "$mine" ]; then
      echo "$file:$line: $layer/ includes $target/: ${text}"
      bad=1
    fi
  done < <(cd "$root" && grep -rn --include='*.cc' --include='*.h' '^#include "[^"]*/' "$layer" || true)
done
exit "$bad"
