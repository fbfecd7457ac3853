"""Runs every scenario several times for each editor and prints the table.

A scenario whose proof fails for Penwright is "not yet verifiable" (the
feature it needs is missing, or broken) and gets no figure; for a peer the
same is a failure of the benchmark itself and is reported as such. Either
way the reason, and the screen at that moment, are kept.
"""

import argparse
import datetime
import json
import os
import platform
import shutil
import signal
import sys
import tempfile
import time
import traceback

import editors
import report
import scenarios
from pty_session import ProgramExited, WaitTimeout


def parse_args():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--pw", required=True, help="the pw launcher to measure")
    p.add_argument("--data", required=True, help="folder with documents.json")
    p.add_argument("--pw-base", help="an earlier pw launcher, measured as pw-base beside --pw")
    p.add_argument("--runs", type=int, default=5, help="runs of each scenario (default 5)")
    p.add_argument("--idle-runs", type=int, default=3, help="runs of the idle scenario (default 3)")
    p.add_argument("--scenarios", default=",".join(n for n, _ in scenarios.SCENARIOS))
    p.add_argument("--editors", default="penwright,vim,nano")
    p.add_argument("--vim", default=shutil.which("vim") or "vim")
    p.add_argument("--nano", default=shutil.which("nano") or "nano")
    p.add_argument("--out", help="write the results as JSON here")
    p.add_argument("--logs", help="keep each run's terminal bytes and failure screens here")
    return p.parse_args()


def machine_description():
    cores = os.cpu_count()
    usable = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else cores
    quota = cgroup_cpu_limit()
    text = "%d cores (nproc %d)" % (cores, usable)
    if quota:
        text += ", cgroup limit %.1f CPUs" % quota
    return text


def cgroup_cpu_limit():
    try:
        with open("/sys/fs/cgroup/cpu.max") as f:
            quota, period = f.read().split()
            if quota != "max":
                return int(quota) / int(period)
    except (OSError, ValueError):
        pass
    try:
        with open("/sys/fs/cgroup/cpu/cpu.cfs_quota_us") as f:
            quota = int(f.read())
        with open("/sys/fs/cgroup/cpu/cpu.cfs_period_us") as f:
            period = int(f.read())
        if quota > 0:
            return quota / period
    except (OSError, ValueError):
        pass
    return None


def _interrupt(signum, frame):
    raise KeyboardInterrupt


def main():
    args = parse_args()
    # A TERM ends the runs like Ctrl+C: every open run ends its program.
    signal.signal(signal.SIGTERM, _interrupt)
    with open(os.path.join(args.data, "documents.json")) as f:
        meta = json.load(f)
    programs = {
        "penwright": editors.Penwright(os.path.abspath(args.pw)),
        "vim": editors.Vim(args.vim),
        "nano": editors.Nano(args.nano),
        # What TeX source in colour costs: the same keys with Color Source
        # on and off, and vim with its syntax colours.
        "pw-colour": editors.PenwrightSourceColour(os.path.abspath(args.pw), True),
        "pw-plain": editors.PenwrightSourceColour(os.path.abspath(args.pw), False),
        "vim-syntax": editors.VimSyntax(args.vim),
        # Long lines cut at the window's edge, as Penwright shows them.
        "vim-nowrap": editors.VimNowrap(args.vim),
    }
    if args.pw_base:
        programs["pw-base"] = editors.Penwright(os.path.abspath(args.pw_base))
        programs["pw-base"].name = "pw-base"
    chosen = [programs[n] for n in args.editors.split(",") if n]
    wanted = [s for s in scenarios.SCENARIOS + scenarios.WIDE_SCENARIOS
              if s[0] in args.scenarios.split(",")]
    if args.logs:
        os.makedirs(args.logs, exist_ok=True)
    work_root = tempfile.mkdtemp(prefix="pw-bench-")
    ctx = scenarios.Context(scenarios.load_documents(meta), meta, work_root, args.logs)

    floor_ms = None
    try:
        floor_ms = scenarios.echo_floor(ctx)
        print("  driver floor: %.3f ms per key (cat echoing on a raw terminal)" % floor_ms)
    except Exception as e:  # noqa: BLE001 - the floor is only a note
        print("  driver floor not measured: %s" % e)
    results = {}   # scenario -> editor -> [measures]
    problems = {}  # scenario -> editor -> text
    started = time.time()
    try:
        for name, function in wanted:
            runs = args.idle_runs if name.startswith("idle") else args.runs
            results[name] = {e.name: [] for e in chosen}
            problems[name] = {}
            for i in range(runs):
                # Rotate the order so that no editor always runs first.
                order = chosen[i % len(chosen):] + chosen[:i % len(chosen)]
                for editor in order:
                    if editor.name in problems[name]:
                        continue
                    print("  %-12s run %d/%d  %-9s" % (name, i + 1, runs, editor.name), end="", flush=True)
                    try:
                        measures = function(ctx, editor)
                        results[name][editor.name].append(measures)
                        print("  " + "  ".join("%s=%.4g" % kv for kv in measures.items()), flush=True)
                    except (WaitTimeout, ProgramExited, scenarios.VerifyFailed) as e:
                        problems[name][editor.name] = describe_problem(editor, e)
                        print("  " + problems[name][editor.name], flush=True)
                        keep_screen(args.logs, name, editor, e)
                    except Exception as e:  # noqa: BLE001 - one broken run must not end the table
                        problems[name][editor.name] = "harness error: %s" % e
                        print("  " + problems[name][editor.name], flush=True)
                        traceback.print_exc()
    except KeyboardInterrupt:
        print("\ninterrupted; the table shows what was measured", file=sys.stderr)
    finally:
        shutil.rmtree(work_root, ignore_errors=True)

    info = {
        "date": datetime.date.today().isoformat(),
        "machine": machine_description(),
        "system": "%s %s" % (platform.system(), platform.release()),
        "seconds": round(time.time() - started),
        "floor_ms": floor_ms,
        "documents": {n: {k: m[k] for k in ("lines", "bytes", "sha256")} for n, m in meta.items()},
        "programs": {e.name: " ".join(e.command("FILE")) for e in chosen},
    }
    print()
    print(report.markdown(info, results, problems, [e.name for e in chosen]))
    if args.out:
        with open(args.out, "w") as f:
            json.dump({"info": info, "results": results, "problems": problems}, f, indent=2)
    penwrights = {e.name for e in chosen if e.is_penwright}
    peers_failed = any(p for s in problems.values() for n, p in s.items() if n not in penwrights)
    return 1 if peers_failed else 0


def describe_problem(editor, error):
    text = str(error)
    dump = getattr(error, "screen_dump", None)
    if dump:
        shown = [l.strip("|").strip() for l in dump.split("\n")[1:-2] if l.strip("| ")]
        text += '; the screen showed "%s"' % shown[0] if shown else "; the screen was blank"
    if editor.is_penwright and isinstance(error, (WaitTimeout, ProgramExited)):
        return "not yet verifiable: %s" % text
    return "failed: %s" % text


def keep_screen(log_dir, scenario, editor, error):
    dump = getattr(error, "screen_dump", None)
    if not log_dir or not dump:
        return
    with open(os.path.join(log_dir, "%s-%s.screen" % (scenario, editor.name)), "w") as f:
        f.write("%s\n\n%s\n" % (error, dump))


if __name__ == "__main__":
    sys.exit(main())
