"""The results table: median and range of each measure per editor,
Penwright's ratio to each peer (below 1.0 means Penwright is better), and
the ratio of each editor with source colours to the same editor without
them when both ran."""

import statistics

ROWS = [
    ("start_large", "ms", "1 start, large file: time to first full screen (ms)"),
    ("start_large", "bytes", "1 start, large file: bytes to first full screen"),
    ("start_small", "ms", "2 start, small file: time to first full screen (ms)"),
    ("start_small", "bytes", "2 start, small file: bytes to first full screen"),
    ("typing", "ms", "3 typing 2,000 keys at the start of a line: time per key (ms)"),
    ("typing", "bytes", "3 typing 2,000 keys at the start of a line: bytes per key"),
    ("paging", "ms", "4 paging through the file: time per page (ms)"),
    ("paging", "bytes", "4 paging through the file: bytes per page"),
    ("save", "ms", "5 change a line, save and exit: time (ms)"),
    ("idle", "cpu_s", "6 idle 10 s: CPU time (s)"),
    ("idle", "wakeups", "6 idle 10 s: wake-ups per second"),
    ("backspace", "ms", "7 Backspace mid-line: time per key (ms)"),
    ("backspace", "bytes", "7 Backspace mid-line: bytes per key"),
    ("start_bib", "ms", "8 start, 50 MB bibliography: time to first full screen (ms)"),
    ("start_bib", "rss_mb", "8 start, 50 MB bibliography: peak resident memory (MB)"),
    ("typing_bib", "ms", "9 typing 2,000 keys in the bibliography: time per key (ms)"),
    ("typing_bib", "bytes", "9 typing 2,000 keys in the bibliography: bytes per key"),
    ("paging_bib", "ms", "10 paging 300 pages of the bibliography: time per page (ms)"),
    ("paging_bib", "bytes", "10 paging 300 pages of the bibliography: bytes per page"),
    ("save_bib", "ms", "11 bibliography: change a line, save and exit: time (ms)"),
    ("idle_bib", "cpu_s", "12 idle 10 s with the bibliography: CPU time (s)"),
    ("idle_bib", "wakeups", "12 idle 10 s with the bibliography: wake-ups per second"),
    ("start_short", "ms", "13 start, 23,000 short lines: time to first full screen (ms)"),
    ("start_short", "rss_mb", "13 start, 23,000 short lines: peak resident memory (MB)"),
    ("typing_short", "ms", "14 typing 40 lines in the short lines: time per key (ms)"),
    ("typing_short", "bytes", "14 typing 40 lines in the short lines: bytes per key"),
    ("paging_short", "ms", "15 paging through the short lines: time per page (ms)"),
    ("paging_short", "bytes", "15 paging through the short lines: bytes per page"),
    ("save_short", "ms", "16 short lines: change a line, save and exit: time (ms)"),
    ("start_long", "ms", "17 start, 50 MB of 2,000-character lines: time to first full screen (ms)"),
    ("start_long", "bytes", "17 start, 50 MB of 2,000-character lines: bytes to first full screen"),
    ("start_long", "rss_mb", "17 start, 50 MB of 2,000-character lines: peak resident memory (MB)"),
    ("paging_long", "ms", "18 paging 300 pages of 2,000-character lines: time per page (ms)"),
    ("paging_long", "bytes", "18 paging 300 pages of 2,000-character lines: bytes per page"),
    ("save_long", "ms", "19 2,000-character lines: change a line, save and exit: time (ms)"),
    ("start_chinese", "ms", "20 start, 20 MB of Chinese text: time to first full screen (ms)"),
    ("start_chinese", "bytes", "20 start, 20 MB of Chinese text: bytes to first full screen"),
    ("start_chinese", "rss_mb", "20 start, 20 MB of Chinese text: peak resident memory (MB)"),
    ("paging_chinese", "ms", "21 paging 300 pages of Chinese text: time per page (ms)"),
    ("paging_chinese", "bytes", "21 paging 300 pages of Chinese text: bytes per page"),
    ("typing_line1m", "ms", "22 typing 200 keys in the middle of a 1 MB line: time per key (ms)"),
    ("typing_line1m", "bytes", "22 typing 200 keys in the middle of a 1 MB line: bytes per key"),
    ("typing_line1m", "rss_mb", "22 typing 200 keys in the middle of a 1 MB line: peak resident memory (MB)"),
]

PEER_ORDER = ("vim", "vim-nowrap", "nano")
IDLE_CPU_TARGET = 0.05
IDLE_WAKEUP_TARGET = 2.0
TITLES = {"penwright": "Penwright", "vim": "vim", "nano": "nano", "pw-colour": "Penwright, Color Source on",
          "pw-plain": "Penwright, Color Source off", "vim-syntax": "vim, syntax on",
          "vim-nowrap": "vim, nowrap", "pw-base": "Penwright, earlier build"}
# (with colours, without them), and this build against an earlier one
# (--pw-base): the editors measured side by side.
COLOUR_PAIRS = (("pw-colour", "pw-plain"), ("vim-syntax", "vim"), ("penwright", "pw-base"))


def _fmt(value, measure):
    if measure == "cpu_s":
        return "%.3f" % value
    if measure == "wakeups":
        return "%.1f" % value
    if measure == "bytes" and value >= 100:
        return "%d" % round(value)
    if value >= 100:
        return "%.0f" % value
    if value >= 10:
        return "%.1f" % value
    if value >= 1:
        return "%.2f" % value
    return "%.3f" % value


def summary(values, measure):
    if not values:
        return None
    med = statistics.median(values)
    lo, hi = min(values), max(values)
    return med, "%s (%s-%s)" % (_fmt(med, measure), _fmt(lo, measure), _fmt(hi, measure))


def markdown(info, results, problems, editor_names):
    peers = [p for p in PEER_ORDER if p in editor_names]
    head = ["Scenario and measure"] + [TITLES.get(n, n) for n in editor_names]
    if "penwright" in editor_names:
        head += ["Penwright / %s" % p for p in peers]
    pairs = [(a, b) for a, b in COLOUR_PAIRS if a in editor_names and b in editor_names]
    head += ["%s / %s" % (a, b) for a, b in pairs]
    out = [
        "Measured %s on %s (%s); median (min-max) of the runs." % (info["date"], info["machine"], info["system"]),
        "",
        "| " + " | ".join(head) + " |",
        "|" + "---|" * len(head),
    ]
    missed = []
    met = []
    for scenario, measure, label in ROWS:
        if scenario not in results:
            continue
        cells = [label]
        medians = {}
        for name in editor_names:
            problem = problems.get(scenario, {}).get(name)
            values = [m[measure] for m in results[scenario].get(name, [])]
            if problem:
                cells.append("not yet verifiable" if problem.startswith("not yet") else "failed")
                continue
            s = summary(values, measure)
            if s is None:
                cells.append("-")
                continue
            medians[name] = s[0]
            cells.append(s[1])
        if "penwright" in editor_names:
            for p in peers:
                if "penwright" in medians and p in medians and medians[p] > 0:
                    ratio = medians["penwright"] / medians[p]
                    cells.append("%.2f" % ratio)
                    if measure not in ("cpu_s", "wakeups"):
                        (met if ratio <= 1.0 else missed).append("%s vs %s" % (label, p))
                else:
                    cells.append("-")
            if measure == "cpu_s" and "penwright" in medians:
                (met if medians["penwright"] < IDLE_CPU_TARGET else missed).append(label)
            if measure == "wakeups" and "penwright" in medians:
                (met if medians["penwright"] <= IDLE_WAKEUP_TARGET else missed).append(label)
        for a, b in pairs:
            cells.append("%.2f" % (medians[a] / medians[b]) if medians.get(b) and a in medians else "-")
        out.append("| " + " | ".join(cells) + " |")
    if missed or met:
        out += ["", "Targets (ratio 1.0 or less; idle CPU under %.2f s and at most %.0f wake-ups a "
                "second): %d met%s." % (IDLE_CPU_TARGET, IDLE_WAKEUP_TARGET, len(met),
                                        ", missed: " + "; ".join(missed) if missed else "")]
    if info.get("floor_ms") is not None:
        out += ["", "The driver's own share of every key and page: %.3f ms (a program that only echoes)."
                % info["floor_ms"]]
    notes = []
    for scenario, by_editor in problems.items():
        for name, text in by_editor.items():
            notes.append("- %s, %s: %s" % (scenario, name, text))
    if notes:
        out += ["", "Not measured:"] + notes
    return "\n".join(out)
