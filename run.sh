#!/usr/bin/env bash
# Builds Penwright optimised and starts it: ./run.sh paper.tex
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tools/ensure-deps.sh"
pw_ensure_deps utf8proc tinfo
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_TESTS=OFF >/dev/null
cmake --build "$here/build/release"
exec "$here/build/release/bin/pw" "$@"
