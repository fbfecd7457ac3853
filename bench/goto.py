#!/usr/bin/env python3
"""Inverse search: from "pw --goto FILE:LINE" until the running editor's
screen shows the cursor on that line of that file (alternating between two
files, so every request switches the buffer).

    python3 bench/goto.py [--pw build/bench/bin/pw] [--runs 20]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import Session  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--pw", default=os.path.join(here, "..", "build", "bench", "bin", "pw"))
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    pw = os.path.abspath(args.pw)
    work = tempfile.mkdtemp(prefix="pw-goto-")
    try:
        runtime = os.path.join(work, "run")
        os.makedirs(runtime, 0o700)
        for name in ("main.tex", "intro.tex"):
            with open(os.path.join(work, name), "w") as f:
                f.write("".join("%s line %d\n" % (name, i) for i in range(1, 2001)))
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_RUNTIME_DIR=runtime, TMPDIR=work, TERM="xterm-256color", LANG="C.UTF-8")
        env.pop("DISPLAY", None)
        session = Session([pw, "intro.tex", "main.tex"], env, work)
        times = []
        try:
            session.wait_text("main.tex cursor=", 15, "the editor")
            session.idle(0.5)
            for i in range(args.runs):
                name = ("intro.tex", "main.tex")[i % 2]
                line = 100 + i * 37
                shown = "%s cursor=(001,%05d)" % (name, line)
                start = time.perf_counter()
                subprocess.run([pw, "--goto", "%s:%d" % (name, line)], cwd=work, env=env,
                               check=True)
                done = session.wait_for(lambda s: s.contains(shown), 5, shown)
                times.append((done - start) * 1000)
                session.idle(0.1)
        finally:
            session.close()
        print("pw --goto to the screen: median %.1f ms, min %.1f ms, max %.1f ms over %d runs"
              % (statistics.median(times), min(times), max(times), len(times)))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
