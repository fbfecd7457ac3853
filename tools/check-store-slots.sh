#!/usr/bin/env bash
# Every slot of the variable store has one owner: fails when two names in
# core/varstore.h share a number, or a name falls inside another's range
# ("// A-B: ..."), unless its comment says it is one of them.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
declare -A owner
bad=0
name_re='^constexpr int (kVar[A-Za-z0-9]+) = ([0-9]+);(.*)$'
range_re='// *([0-9]+)-([0-9]+):'
while IFS= read -r line; do
  [[ $line =~ $name_re ]] || continue
  name=${BASH_REMATCH[1]} id=${BASH_REMATCH[2]} rest=${BASH_REMATCH[3]}
  [[ $name == kVarSlots || $name == *Last ]] && continue
  lo=$id hi=$id
  if [[ $rest =~ $range_re ]]; then lo=${BASH_REMATCH[1]} hi=${BASH_REMATCH[2]}; fi
  member=0
  [[ $rest == *"one of them"* ]] && member=1
  for ((i = lo; i <= hi; ++i)); do
    if [[ -n ${owner[$i]:-} ]]; then
      if ((!member)); then
        echo "core/varstore.h: slot $i belongs to ${owner[$i]} and $name"
        bad=1
      fi
    else
      owner[$i]=$name
    fi
  done
done < "$root/core/varstore.h"
exit "$bad"
