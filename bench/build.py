#!/usr/bin/env python3
"""Build (ctrl+f5) against latexmk alone: a 30-page document with a
bibliography and an index, built from clean (latexmk runs pdflatex, bibtex,
makeindex and pdflatex again) and with everything up to date (latexmk runs
nothing). The editor's time is from the key until its screen is back with
the build's summary; latexmk's is the same command run from the shell. The
difference is what the editor adds: the hand-over, the restart and reading
the final log.

    python3 bench/build.py [--pw build/bench/bin/pw] [--clean 3] [--settled 10]
"""

import argparse
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import Session  # noqa: E402

CTRL_F5 = b"\x1b[15;5~"
LATEXMK = ["latexmk", "-pdf", "-synctex=1", "-file-line-error", "-interaction=nonstopmode"]
WORDS = ("the editor builds a document whose references settle after a few runs of "
         "pdflatex bibtex and makeindex while the writer waits for the page").split()


def write_document(folder):
    keys = ["ref%02d" % i for i in range(40)]
    with open(os.path.join(folder, "refs.bib"), "w") as f:
        for i, key in enumerate(keys):
            f.write("@book{%s, author={Author %d}, title={Book number %d}, "
                    "publisher={Press}, year={%d}}\n" % (key, i, i, 1950 + i))
    lines = ["\\documentclass{article}", "\\usepackage{makeidx}", "\\makeindex",
             "\\begin{document}"]
    for page in range(30):
        lines.append("\\section{Part %d}\\label{s%d}" % (page, page))
        for paragraph in range(4):
            words = [WORDS[(page * 7 + paragraph * 3 + i) % len(WORDS)] for i in range(90)]
            lines.append(" ".join(words) + "\\index{word%d} \\cite{%s} (see Section~\\ref{s%d})."
                         % (page, keys[(page + paragraph) % len(keys)], (page + 1) % 30))
        lines.append("\\newpage")
    lines += ["\\bibliographystyle{plain}", "\\bibliography{refs}", "\\printindex",
              "\\end{document}"]
    with open(os.path.join(folder, "thesis.tex"), "w") as f:
        f.write("\n".join(lines) + "\n")


def clean(folder):
    subprocess.run(["latexmk", "-C", "thesis.tex"], cwd=folder, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)


def latexmk_alone(folder):
    start = time.perf_counter()
    subprocess.run(LATEXMK + ["thesis.tex"], cwd=folder, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return (time.perf_counter() - start) * 1000


def profile_record(var_id, data):
    return struct.pack("<HH", var_id, len(data)) + data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--pw", default=os.path.join(here, "..", "build", "bench", "bin", "pw"))
    parser.add_argument("--clean", type=int, default=3)
    parser.add_argument("--settled", type=int, default=10)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="pw-build-")
    try:
        doc = os.path.join(work, "doc")
        os.makedirs(doc)
        write_document(doc)
        alone = {"clean": [], "settled": []}
        for _ in range(args.clean):
            clean(doc)
            alone["clean"].append(latexmk_alone(doc))
        for _ in range(args.settled):
            alone["settled"].append(latexmk_alone(doc))

        # PDF and nonstop mode (bits 12 and 7 of the TeX switches).
        profile = os.path.join(work, "pw.ini")
        with open(profile, "wb") as f:
            f.write(b"lT0." + profile_record(86, struct.pack("<I", (1 << 12) | (1 << 7))))
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_RUNTIME_DIR=work, TMPDIR=work, TMP=work, TERM="xterm-256color",
                   LANG="C.UTF-8")
        env.pop("DISPLAY", None)
        session = Session([os.path.abspath(args.pw), "/I=" + profile, "thesis.tex"], env, doc)
        editor = {"clean": [], "settled": []}
        try:
            session.wait_text("thesis.tex cursor=", 15, "the editor")
            for kind, runs in (("clean", args.clean), ("settled", args.settled)):
                for _ in range(runs):
                    if kind == "clean":
                        clean(doc)
                    session.idle(0.1)
                    start = time.perf_counter()
                    session.send(CTRL_F5)
                    # The editor gives the terminal to latexmk, then comes back
                    # with the outcome: the log's summary, or "latexmk ended
                    # normally" when latexmk wrote nothing.
                    session.wait_for(lambda s: not s.in_alternate, 30, "the build to start")
                    done = session.wait_for(
                        lambda s: s.in_alternate and (s.contains("thesis.tex: ") or
                                                      s.contains("latexmk ended")), 120,
                        "the editor back with the summary")
                    editor[kind].append((done - start) * 1000)
        finally:
            session.close()
        for kind in ("clean", "settled"):
            a, e = statistics.median(alone[kind]), statistics.median(editor[kind])
            print("%-8s latexmk alone %8.1f ms, Build %8.1f ms: overhead %7.1f ms, ratio %.3f "
                  "(medians of %d)" % (kind, a, e, e - a, e / a, len(editor[kind])))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
