#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (ASan + UBSan) in
# build/fuzz and runs one of them.
#   tools/fuzz.sh [target] [seconds]     default: profile_fuzz for 60 s
# Targets: profile_fuzz, virtual_file_fuzz, expand_template_fuzz, tex_log_fuzz,
# help_file_fuzz, writing_fuzz, text_fuzz.
# The corpus grows in build/fuzz/corpus/<target>; a crash leaves its input
# as build/fuzz/crash-* (rerun: build/fuzz/fuzz/<target> <file>).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PW_FUZZ_BUILD:-$root/build/fuzz}
target=${1:-profile_fuzz}
seconds=${2:-60}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DPW_SANITIZE=ON -DPW_FUZZ=ON -DPW_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target "$target"

corpus=$build/corpus/$target
mkdir -p "$corpus"
if [ -z "$(ls -A "$corpus")" ]; then
  case $target in
    profile_fuzz)
      printf 'lT0.' >"$corpus/introducer"
      printf 'lT0.\000\000\004\000C:/\000\001\000\002\000H\000' >"$corpus/two-records"
      printf 'lT0.\054\001\001\000x\002\000\377\000' >"$corpus/bad-id-and-truncated"
      ;;
    virtual_file_fuzz)
      # An image of three lines ("a", "bc", and one without a record) with
      # an empty undo ring.
      {
        printf '\000\000\001\000\000\000\020\000\374\377\037\000\007\000\020\000\002\000'
        printf '\000\000\377\377\377\377\000\000\060\000'
        head -c 1990 /dev/zero
        printf '\000\000'
        printf '\002\001a\002\002bc'
        printf '\377\377\377\377\003\000\000\000\000\000\000\000'
      } >"$corpus/three-lines"
      # Images of the layout of 16-bit columns, long lines in pieces.
      cp "$root"/tests/storage/images/*.img "$corpus"/
      # The layout of whole lines: "ab" and a line of 300 characters (a
      # record with the four-byte length), the ring empty.
      python3 - "$corpus/whole-lines" <<'PY'
import struct, sys
records = b"\x02\x02ab" + b"\x22" + struct.pack("<I", 300) + b"w" * 300
ring = struct.pack("<IIIH", 0, 0xFFFFFFFF, 0, 0x30) + struct.pack("<IIIH", 0, 0xFFFFFFFF, 0, 0) * 199
head = struct.pack("<IHHIII", 65536, 0xFFFE, 0, 65532, len(records), 1)
table = struct.pack("<II", 4, 0)
open(sys.argv[1], "wb").write(head + ring + struct.pack("<H", 0) + records + table)
PY
      ;;
    help_file_fuzz)
      # A small database of three topics, and the start of the shipped one.
      cmake --build "$build" -j2 --target helpc
      printf '@topic DEFAULT\n@title C\nsee @[X] and @[Y|y]\n@topic X\n@title X\n@b x@r @[DEFAULT]\n@topic Y\n@alias y2\n@title Y\n@iy\n' \
        >"$build/small.txt"
      "$build/tools/helpc" --plain "$corpus/small" "$build/small.txt"
      "$build/tools/helpc" "$build/shipped.hlp" "$root"/help/text/*.txt
      head -c 4096 "$build/shipped.hlp" >"$corpus/shipped-start"
      ;;
    expand_template_fuzz)
      printf 'latex %%(tex) %%/%%b.%%e\n[all]\nset "a=b"\n[tex]\narg ?TexBatchMode "-b " : "-n "\n' \
        >"$corpus/tex"
      printf 'x %%(a) %%(b\n[a]\nuse "a"\nwrite "r" =PrintOutput "prn" "p" : $HOME\n[all]\n' \
        >"$corpus/use-itself"
      ;;
    tex_log_fuzz)
      cp "$root"/tests/tex/corpus/multi/main.79.log "$corpus/multi"
      cp "$root"/tests/tex/corpus/boxes/main.map.log "$corpus/boxes"
      printf '(./a.tex (./sub/b.tex\n! E.\nl.1 \tTab\there \\bar\n    x\n)\nOverfull \\hbox (1pt too wide) in paragraph at lines 2--3\n(x)\n\n' \
        >"$corpus/stack"
      cp "$root"/tests/tex/corpus/refs/main.79.log "$corpus/warnings"
      cp "$root"/tests/tex/corpus/multi/main.fle.log "$corpus/file-line-error"
      cp "$root"/tests/tex/corpus/bibtex/main.blg "$corpus/bibtex"
      cp "$root"/tests/tex/corpus/index/main.ilg "$corpus/makeindex"
      printf 'a.tex:3: Undefined.\nl.3 Hello \\foo\n   x\nPackage p Warning: a\n(p)   b on input line 2.\n' \
        >"$corpus/prefix-and-warning"
      ;;
    writing_fuzz)
      printf '\\cite[p.~1]{kn, la\n\\section*[s]{T {x}}\\label{a:b}%% c\n$x$ \\[y\\] \\begin{verbatim}\n\\end{verbatim}\n' \
        >"$corpus/tex"
      printf '@string{a = "b"}\n@book{k1, author = a # {C}, title = "T {x}", year = 1999}\n@misc(k2,\n' \
        >"$corpus/bib"
      ;;
    text_fuzz)
      printf 'Caf\303\251 \344\270\255\346\226\207 e\314\201 \360\237\207\251\360\237\207\252' >"$corpus/utf8"
      printf '\360\237\221\250\342\200\215\360\237\221\251 \342\235\244\357\270\217 \341\204\200\341\205\241' >"$corpus/emoji-jamo"
      printf '\300\257\355\240\200\364\220\200\200\344\270 \200\377\r\n' >"$corpus/invalid"
      ;;
  esac
fi
cd "$build"
exec "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 "$corpus"
