#!/usr/bin/env python3
"""The hand-over round trip: from Alt+F5 with a trivial TeX template
("true") until the editor's screen is back with the file, as the user sees
it in a terminal. The editor saves the buffer's image, the view and the
profile, gives the terminal back, execs /bin/sh -c true; the launcher sees
it end and starts pw.ovl again, which reloads the profile and the current
slot's image and paints the screen.

    python3 bench/hand_over.py [--pw build/bench/bin/pw] [--runs 30]

Prints the median and the spread for one open file and for five (the
current file is the same; four more slots are in use).
"""

import argparse
import os
import shutil
import statistics
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import Session  # noqa: E402

ALT_F5 = b"\x1b[15;3~"
STATUS = "paper.tex cursor="


def record(var_id, text):
    data = text.encode() + b"\0"
    return struct.pack("<HH", var_id, len(data)) + data


def measure(pw, slots, runs):
    work = tempfile.mkdtemp(prefix="pw-handover-")
    try:
        doc = os.path.join(work, "doc")
        os.makedirs(doc)
        body = "".join("Line %d of the document, long enough to be text.\n" % i for i in range(2000))
        names = ["paper.tex"] + ["other%d.tex" % i for i in range(1, slots)]
        for name in names:
            with open(os.path.join(doc, name), "w") as f:
                f.write("\\documentclass{article}\n\\begin{document}\n" + body + "\\end{document}\n")
        profile = os.path.join(work, "pw.ini")
        with open(profile, "wb") as f:
            f.write(b"lT0." + record(90, "true"))
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   TMPDIR=work, TMP=work, TERM="xterm-256color", LANG="C.UTF-8")
        env.pop("DISPLAY", None)
        # The last file named is current: paper.tex.
        argv = [pw, "/I=" + profile] + names[1:] + ["paper.tex"]
        session = Session(argv, env, doc)
        entries = [0]
        original = session.screen._private_mode

        def counting(mode, on):
            if mode == 1049 and on and not session.screen.in_alternate:
                entries[0] += 1
            original(mode, on)

        session.screen._private_mode = counting
        try:
            session.wait_text(STATUS, 15, "the editor")
            times = []
            for _ in range(runs):
                session.idle(0.05)
                before = entries[0]
                start = time.perf_counter()
                session.send(ALT_F5)
                done = session.wait_for(
                    lambda s: entries[0] > before and s.in_alternate and s.contains(STATUS)
                    and s.contains("Line 0 of the document"), 10, "the editor back")
                times.append((done - start) * 1000)
            return times
        finally:
            session.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--pw", default=os.path.join(here, "..", "build", "bench", "bin", "pw"))
    parser.add_argument("--runs", type=int, default=30)
    args = parser.parse_args()
    for slots in (1, 5):
        times = measure(os.path.abspath(args.pw), slots, args.runs)
        print("%d slot%s: median %.1f ms, min %.1f ms, max %.1f ms over %d runs" % (
            slots, "" if slots == 1 else "s", statistics.median(times), min(times), max(times),
            len(times)))


if __name__ == "__main__":
    main()
