#!/usr/bin/env bash
# Measures Penwright against vim and nano: builds Penwright optimised in
# build/bench, generates the test documents, checks the harness, runs every
# scenario several times for each editor and prints the table.
#   bench/run.sh                   # 5 runs of each scenario, 3 of the idle one
#   bench/run.sh --runs 3 --scenarios start_large,typing --editors penwright,vim
#   bench/run.sh --runs 7 --scenarios typing,typing_bib --editors pw-colour,pw-plain,vim-syntax,vim
#     (typing with Color Source on and off, and vim with and without syntax on)
#   bench/run.sh --runs 5 --scenarios start_long,paging_long,save_long,typing_line1m --editors penwright,vim-nowrap
#   bench/run.sh --runs 5 --scenarios start_chinese,paging_chinese --editors penwright,vim
#     (lines of 2,000 characters and of 1 MB, against vim with 'nowrap'; 20 MB
#     of Chinese text; see text_model.md)
# Results: build/bench/results.json; terminal bytes of every run and the
# screen of every failed wait: build/bench/logs/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
. "$root/tools/ensure-deps.sh"
pw_ensure_deps python3 vim nano
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_TESTS=OFF >/dev/null
cmake --build "$build" -j "${BENCH_JOBS:-2}"
export PYTHONDONTWRITEBYTECODE=1
echo "Checking the harness..."
if ! python3 "$here/selftest.py" >"$build/selftest.log" 2>&1; then
  cat "$build/selftest.log" >&2
  echo "The harness's self-test failed; nothing was measured." >&2
  exit 1
fi
python3 "$here/gen_latex.py" "$build/data"
python3 "$here/gen_bib.py" "$build/data"
python3 "$here/gen_wide.py" "$build/data"
rm -rf "$build/logs"
exec python3 "$here/bench.py" --pw "$build/bin/pw" --data "$build/data" \
  --out "$build/results.json" --logs "$build/logs" "$@"
