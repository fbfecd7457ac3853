#!/usr/bin/env bash
# Runs TeX Live's latex on every document of the corpus and keeps its logs:
# main.map.log with the settings pw.map gives TeX runs (unwrapped lines),
# main.79.log with TeX Live's defaults (lines wrapped at 79 columns),
# main.fle.log as the first with -file-line-error (the form latexmk and
# many outside runs use); and for the documents with a file "answers",
# main.answers.log: TeX asking at each error (its default mode) and
# answered with the lines of that file. A document with a file "runs"
# runs latex that many times for each log (labels multiply defined show
# on the second run). A document with a file "programs" runs its lines
# (bibtex main, makeindex main) after the first latex run of the map form
# and keeps their main.blg or main.ilg.
# Usage: [FORMS="map 79 fle"] make-logs.sh [document folder...]; without
# arguments, all of them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
docs=("$@")
[ ${#docs[@]} -gt 0 ] || docs=(*/)
for doc in "${docs[@]}"; do
  doc=${doc%/}
  (
    cd "$doc"
    runs=1
    [ -f runs ] && runs=$(cat runs)
    for form in ${FORMS:-map 79 fle}; do
      for ((run = 1; run <= runs; ++run)); do
        case $form in
          map | fle)
            flag=
            [ "$form" = fle ] && flag=-file-line-error
            env max_print_line=32000 error_line=254 half_error_line=238 \
              latex -interaction=nonstopmode $flag main.tex </dev/null >/dev/null 2>&1 || true
            ;;
          79)
            env -u max_print_line -u error_line -u half_error_line \
              latex -interaction=nonstopmode main.tex </dev/null >/dev/null 2>&1 || true
            ;;
        esac
        if [ "$form" = map ] && [ "$run" = 1 ] && [ -f programs ]; then
          while read -r program; do
            [ -n "$program" ] && { $program </dev/null >/dev/null 2>&1 || true; }
          done <programs
        fi
      done
      mv main.log "main.$form.log"
      find . -name '*.aux' -delete
      rm -f main.dvi main.bbl main.ind main.toc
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
