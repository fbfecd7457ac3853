#!/usr/bin/env bash
# Runs TeX Live's latex on every document of the corpus and keeps its logs:
# main.map.log with the settings pw.map gives TeX runs (unwrapped lines),
# main.79.log with TeX Live's defaults (lines wrapped at 79 columns); and
# for the documents with a file "answers", main.answers.log: TeX asking at
# each error (its default mode) and answered with the lines of that file.
# Usage: make-logs.sh [document folder...]; without arguments, all of them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
docs=("$@")
[ ${#docs[@]} -gt 0 ] || docs=(*/)
for doc in "${docs[@]}"; do
  doc=${doc%/}
  (
    cd "$doc"
    for form in map 79; do
      if [ "$form" = map ]; then
        env max_print_line=32000 error_line=254 half_error_line=238 \
          latex -interaction=nonstopmode main.tex </dev/null >/dev/null 2>&1 || true
      else
        env -u max_print_line -u error_line -u half_error_line \
          latex -interaction=nonstopmode main.tex </dev/null >/dev/null 2>&1 || true
      fi
      mv main.log "main.$form.log"
      find . -name '*.aux' -delete
      rm -f main.dvi
    done
    if [ -f answers ]; then
      env max_print_line=32000 error_line=254 half_error_line=238 \
        latex main.tex <answers >/dev/null 2>&1 || true
      mv main.log main.answers.log
      find . -name '*.aux' -delete
      rm -f main.dvi
    fi
  )
done
