"""Generates the documents of the long-line and Chinese benchmarks, the same
bytes on every machine:

  long.tex     50 MB of TeX prose in lines of 2,000 characters (an empty
               line after every ninth), each line starting with its number
  chinese.txt  20 MB of Chinese text (UTF-8, three bytes a character) in
               lines that fit 80 screen columns, each starting with its
               number in ASCII digits: the number alone proves which line a
               screen row shows, whatever an editor makes of the rest
  line1m.tex   41 lines whose line 20 is a paragraph of 1 MB on one line,
               with the word MIDPOINT in its middle (where typing goes)

gen_wide.py OUTDIR writes them and adds them to OUTDIR/documents.json
(written by gen_latex.py and gen_bib.py first).
"""

import hashlib
import json
import os
import sys

from gen_latex import WORDS, Random

SEED = 0x7E47_2027
LONG = {"name": "long.tex", "bytes": 50_000_000, "width": 2000}
CHINESE = {"name": "chinese.txt", "bytes": 20_000_000}
LINE1M = {"name": "line1m.tex", "lines": 41, "long_line": 20, "width": 1_000_000}
MIDPOINT = "MIDPOINT"
POOL = 256  # distinct line bodies; a line's number makes it unique

# The most frequent characters of modern Chinese prose, and its punctuation.
HANZI = ("的一是不了在人有我他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于着下自之"
         "年过发后作里用道行所然家种事成方多经么去法学如都同现当没动面起看定天分还进好小部其些主样理"
         "心她本前开但因只从想实日军者意无力它与长把机十民第公此已工使情明性知全三又关点正业外将两高间"
         "由问很最重并物手应战向头文体政美相见被利什二等产或新己制身果加西斯月话合回特代内信表化老给世")
PUNCTUATION = "，。、；：？！"


def prose(rnd, width, words=WORDS):
    """TeX prose of exactly width characters, with a command or some inline
    maths now and then."""
    out = []
    n = 0
    while n < width:
        r = rnd.below(20)
        if r == 0:
            w = "\\emph{%s}" % rnd.choice(words)
        elif r == 1:
            w = "$x_{%d}+y$" % rnd.below(100)
        else:
            w = rnd.choice(words)
        out.append(w)
        n += len(w) + 1
    text = " ".join(out)[:width]
    return text[:-1] + "x" if text.endswith(" ") else text


def long_lines(spec):
    rnd = Random(SEED)
    words = WORDS
    bodies = [prose(rnd, spec["width"] - 8, words) for _ in range(POOL)]
    lines = []
    size = 0
    while size < spec["bytes"]:
        if len(lines) % 10 == 9:
            line = ""
        else:
            line = "%07d %s" % (len(lines) + 1, rnd.choice(bodies))
        lines.append(line)
        size += len(line) + 1
    return ("\n".join(lines) + "\n").encode("ascii")


def chinese_lines(spec):
    rnd = Random(SEED + 1)

    def sentence():
        chars = [rnd.choice(HANZI) for _ in range(rnd.between(20, 34))]
        for _ in range(rnd.between(1, 3)):
            chars[rnd.between(4, len(chars) - 2)] = rnd.choice(PUNCTUATION[:2])
        return "".join(chars) + "。"

    bodies = [sentence() for _ in range(POOL)]
    lines = []
    size = 0
    while size < spec["bytes"]:
        line = "%07d %s" % (len(lines) + 1, rnd.choice(bodies))
        lines.append(line)
        size += len(line.encode("utf-8")) + 1
    return ("\n".join(lines) + "\n").encode("utf-8")


def one_long_line(spec):
    rnd = Random(SEED + 2)
    words = WORDS
    half = (spec["width"] - len(MIDPOINT) - 2) // 2
    lines = ["%% line %d: %s" % (i + 1, prose(rnd, 40, words)) for i in range(spec["lines"])]
    lines[spec["long_line"]] = "%s %s %s" % (prose(rnd, half, words), MIDPOINT, prose(rnd, half, words))
    return ("\n".join(lines) + "\n").encode("ascii")


def write_documents(outdir):
    path = os.path.join(outdir, "documents.json")
    with open(path) as f:
        meta = json.load(f)
    for spec, make in ((LONG, long_lines), (CHINESE, chinese_lines), (LINE1M, one_long_line)):
        data = make(spec)
        target = os.path.join(outdir, spec["name"])
        with open(target, "wb") as f:
            f.write(data)
        lines = data.decode("utf-8").split("\n")[:-1]
        m = {"path": target, "lines": len(lines), "bytes": len(data),
             "sha256": hashlib.sha256(data).hexdigest()}
        if spec is LONG:
            middle = len(lines) // 2
            m["edit_line"] = next(i for i in range(middle, len(lines)) if lines[i] == "")
        if spec is LINE1M:
            m["text_line"] = spec["long_line"]
            m["column"] = lines[spec["long_line"]].index(MIDPOINT)
        meta[spec["name"]] = m
    with open(path, "w") as f:
        json.dump(meta, f, indent=2)
    return meta


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: gen_wide.py OUTDIR")
    for name, m in write_documents(sys.argv[1]).items():
        print("%-12s %7d lines %9d bytes  sha256 %s" % (name, m["lines"], m["bytes"], m["sha256"][:16]))
