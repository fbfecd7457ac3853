#!/usr/bin/env bash
# Builds Penwright with AddressSanitizer and UBSan and runs every test:
# unit, scenario and end-to-end (tmux), and the Debian package (cpack).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tools/ensure-deps.sh"
pw_ensure_deps gtest gmock tmux latex latexmk pdftotext hunspell hunspell-en-us utf8proc tinfo acl \
  locales dpkg-shlibdeps file groff python3
build="$here/build/asan"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPW_SANITIZE=ON
cmake --build "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$(nproc 2>/dev/null || echo 2)" "$@"
