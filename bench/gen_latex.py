"""Generates the LaTeX documents the benchmark edits, the same bytes on every
machine: a large one (20,000 lines, about 870 KB) and a small one (about
3 KB).

The text is a book of chapters, sections and subsections with long
paragraphs, inline and display math, lists, tables, figures, theorems,
verbatim code and comments. It is plain ASCII with LF line ends, no tabs, no
trailing blanks and no run of two or more blanks except indentation shorter
than eight columns, so that every editor shows it the same way and saves it
byte for byte. No line is longer than 200 characters.

The large document stays below what Penwright's text arena holds at once
(983,024 bytes for the text plus six bytes per line) with room for the edits
of the benchmark.

Run as a program: gen_latex.py OUTDIR writes big.tex, small.tex and
documents.json (line counts, sizes, SHA-256, the line the edits go to).
"""

import hashlib
import json
import os
import sys

SEED = 0x50E4_2024

LARGE = {"name": "big.tex", "lines": 20000, "bytes": 870000, "class": "book"}
SMALL = {"name": "small.tex", "lines": 90, "bytes": 3000, "class": "article"}

MAX_LINE = 200


class Random:
    """xorshift64*: the same sequence on every Python version."""

    def __init__(self, seed):
        self.state = (seed ^ 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x >> 12)
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= (x >> 27)
        self.state = x
        return (x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF

    def below(self, n):
        return (self.next() >> 11) % n

    def between(self, lo, hi):
        return lo + self.below(hi - lo + 1)

    def choice(self, items):
        return items[self.below(len(items))]

    def chance(self, percent):
        return self.below(100) < percent


WORDS = (
    "the of and a to in is that for as with by on are this be we which from at "
    "an it can not or each its one two all any such these their than then when "
    "where there if only also more most may must given let show proof result "
    "function space set map group ring field module vector matrix operator "
    "integral series sequence bound estimate norm limit measure density kernel "
    "theorem lemma corollary proposition definition remark example case step "
    "equation solution system method algorithm approximation error convergence "
    "stability condition assumption constant parameter variable domain boundary "
    "interval point curve surface manifold metric topology structure element "
    "number prime order degree dimension basis subspace projection eigenvalue "
    "spectrum transform derivative gradient flow energy entropy probability "
    "random distribution expectation variance sample estimator model data "
    "linear nonlinear smooth compact continuous bounded finite infinite positive "
    "negative uniform local global weak strong regular singular symmetric "
    "closed open dense discrete analytic algebraic geometric numerical explicit "
    "implicit following previous above below first second third main general "
    "particular simple natural standard classical known new same different "
    "consider assume suppose note observe recall obtain prove derive compute "
    "define denote apply use follows holds implies yields satisfies converges "
    "depends remains becomes gives shows leads reduces extends generalizes"
).split()

TITLE_WORDS = (
    "Introduction Preliminaries Notation Background Spaces Operators Estimates "
    "Convergence Stability Regularity Existence Uniqueness Approximation Methods "
    "Algorithms Experiments Results Discussion Applications Extensions Examples "
    "Structure Theory Analysis Geometry Algebra Topology Measures Integrals "
    "Series Transforms Spectra Flows Models Bounds Limits Duality Compactness"
).split()

MATH_INLINE = (
    "$x$", "$y$", "$n$", "$k \\ge 1$", "$f(x)$", "$\\alpha$", "$\\varepsilon > 0$",
    "$x_{i}$", "$a_{ij}$", "$\\|u\\|_{2}$", "$L^{2}(\\Omega)$", "$\\mathbb{R}^{n}$",
    "$O(n \\log n)$", "$\\lambda_{1} \\le \\lambda_{2}$", "$\\sum_{i=1}^{n} x_{i}$",
    "$\\int_{0}^{1} f(t)\\,dt$", "$u \\in H^{1}_{0}$", "$\\partial_{t} u$",
    "$p \\mid q$", "$\\{x : f(x) = 0\\}$", "$\\mathcal{O}(h^{2})$", "$T^{*}T$",
)

MATH_DISPLAY = (
    "\\int_{\\Omega} \\nabla u \\cdot \\nabla v \\,dx = \\int_{\\Omega} f v \\,dx",
    "\\|u - u_{h}\\|_{L^{2}} \\le C h^{2} \\|u\\|_{H^{2}}",
    "\\sum_{k=0}^{\\infty} \\frac{x^{k}}{k!} = e^{x}",
    "\\lim_{n \\to \\infty} \\left(1 + \\frac{1}{n}\\right)^{n} = e",
    "A = Q \\Lambda Q^{T}, \\quad \\Lambda = \\operatorname{diag}(\\lambda_{1}, \\dots, \\lambda_{n})",
    "\\frac{\\partial u}{\\partial t} - \\Delta u = f \\quad \\text{in } \\Omega \\times (0, T)",
    "\\hat{f}(\\xi) = \\int_{\\mathbb{R}} f(x) e^{-2 \\pi i x \\xi} \\,dx",
    "\\mathbb{E}[X] = \\int x \\,d\\mu(x), \\qquad \\operatorname{Var}(X) = \\mathbb{E}[X^{2}] - \\mathbb{E}[X]^{2}",
    "\\det(A - \\lambda I) = 0",
    "\\zeta(s) = \\sum_{n=1}^{\\infty} n^{-s} = \\prod_{p} (1 - p^{-s})^{-1}",
)

CODE = (
    "for (int i = 0; i < n; ++i) {", "  sum += a[i] * b[i];", "}", "return sum;",
    "def step(u, h):", "  return u + h * rhs(u)", "x = solve(A, b)", "while err > tol:",
    "  err = norm(r)", "  r = b - A @ x", "print(x)",
)


class Writer:
    def __init__(self, rnd, width):
        self.rnd = rnd
        self.width = width
        self.lines = []
        self.counters = {}

    def emit(self, line=""):
        self.lines.append(line)

    def count(self, what):
        self.counters[what] = self.counters.get(what, 0) + 1
        return self.counters[what]

    def word(self):
        return self.rnd.choice(WORDS)

    def title(self):
        n = self.rnd.between(1, 4)
        words = [self.rnd.choice(TITLE_WORDS)]
        words += [self.word() for _ in range(n)]
        return " ".join(words).capitalize()

    def sentence(self):
        words = []
        for _ in range(self.rnd.between(6, 22)):
            r = self.rnd.below(100)
            if r < 8:
                words.append(self.rnd.choice(MATH_INLINE))
            elif r < 10:
                words.append("\\emph{%s}" % self.word())
            elif r < 11:
                words.append("\\cite{ref%d}" % self.rnd.between(1, 240))
            elif r < 12:
                words.append("(see Section~\\ref{sec:%d})" % self.rnd.between(1, 400))
            elif r < 13:
                words.append("\\eqref{eq:%d}" % self.rnd.between(1, 300))
            else:
                words.append(self.word())
        text = " ".join(words)
        if self.rnd.chance(4):
            text += "\\footnote{%s.}" % " ".join(self.word() for _ in range(self.rnd.between(4, 10)))
        return text[0].upper() + text[1:] + self.rnd.choice((".", ".", ".", ";", ":"))

    def wrap(self, text, width, indent=""):
        out = []
        line = indent
        for w in text.split(" "):
            if len(line) > len(indent) and len(line) + 1 + len(w) > width:
                out.append(line)
                line = indent + w
            else:
                line = line + (" " if len(line) > len(indent) else "") + w
        if line.strip():
            out.append(line)
        return [l[:MAX_LINE].rstrip() for l in out]

    def paragraph(self, max_lines=None):
        sentences = [self.sentence() for _ in range(self.rnd.between(1, 6))]
        if self.rnd.chance(8):
            # One sentence per line, as some authors write: long lines.
            lines = []
            for s in sentences:
                lines += [s] if len(s) <= MAX_LINE else self.wrap(s, self.width)
        else:
            lines = self.wrap(" ".join(sentences), self.width)
        if self.rnd.chance(10):
            lines.insert(self.rnd.below(len(lines) + 1), "%% %s" % self.sentence()[:70].rstrip())
        if max_lines is not None:
            lines = lines[:max_lines]
        for l in lines:
            self.emit(l)
        self.emit()

    # ----- blocks -----

    def chapter(self):
        n = self.count("chapter")
        self.emit("\\chapter{%s}" % self.title())
        self.emit("\\label{chap:%d}" % n)
        self.emit()

    def section(self, kind="section"):
        n = self.count("sec")
        self.emit("\\%s{%s}" % (kind, self.title()))
        self.emit("\\label{sec:%d}" % n)
        self.emit()

    def comment_block(self):
        for _ in range(self.rnd.between(1, 4)):
            self.emit("%% %s" % self.sentence()[:74].rstrip())
        self.emit()

    def equation(self):
        n = self.count("eq")
        self.emit("\\begin{equation}")
        self.emit("  \\label{eq:%d}" % n)
        self.emit("  " + self.rnd.choice(MATH_DISPLAY))
        self.emit("\\end{equation}")
        self.emit()

    def align(self):
        self.emit("\\begin{align}")
        rows = self.rnd.between(2, 5)
        for i in range(rows):
            lhs = self.rnd.choice(("a_{%d}" % i, "u_{%d}(x)" % i, "E_{%d}" % i, "\\Phi_{%d}" % i))
            rhs = self.rnd.choice(MATH_DISPLAY).split("=")[-1].strip()
            end = " \\\\" if i < rows - 1 else ""
            self.emit("  %s &= %s%s" % (lhs, rhs, end))
        self.emit("\\end{align}")
        self.emit()

    def listing(self):
        kind = self.rnd.choice(("itemize", "enumerate", "description"))
        self.emit("\\begin{%s}" % kind)
        for _ in range(self.rnd.between(2, 6)):
            label = "[%s]" % self.word().capitalize() if kind == "description" else ""
            lines = self.wrap(self.sentence(), self.width, "    ")
            self.emit("  \\item%s %s" % (label, lines[0].strip()))
            for l in lines[1:]:
                self.emit(l)
            if self.rnd.chance(10):
                self.emit("    \\begin{itemize}")
                for _ in range(self.rnd.between(1, 3)):
                    self.emit("      \\item %s" % " ".join(self.word() for _ in range(self.rnd.between(3, 8))))
                self.emit("    \\end{itemize}")
        self.emit("\\end{%s}" % kind)
        self.emit()

    def table(self):
        n = self.count("tab")
        columns = self.rnd.between(3, 6)
        self.emit("\\begin{table}[htbp]")
        self.emit("  \\centering")
        self.emit("  \\caption{%s.}" % self.title())
        self.emit("  \\label{tab:%d}" % n)
        self.emit("  \\begin{tabular}{l%s}" % ("r" * (columns - 1)))
        self.emit("    \\toprule")
        self.emit("    " + " & ".join(self.word().capitalize() for _ in range(columns)) + " \\\\")
        self.emit("    \\midrule")
        for _ in range(self.rnd.between(3, 12)):
            cells = [self.word()] + ["%d.%03d" % (self.rnd.below(1000), self.rnd.below(1000))
                                     for _ in range(columns - 1)]
            self.emit("    " + " & ".join(cells) + " \\\\")
        self.emit("    \\bottomrule")
        self.emit("  \\end{tabular}")
        self.emit("\\end{table}")
        self.emit()

    def figure(self):
        n = self.count("fig")
        self.emit("\\begin{figure}[t]")
        self.emit("  \\centering")
        self.emit("  \\includegraphics[width=0.%d\\textwidth]{figures/plot-%03d}" % (self.rnd.between(4, 9), n))
        self.emit("  \\caption{%s}" % self.sentence()[:120].rstrip())
        self.emit("  \\label{fig:%d}" % n)
        self.emit("\\end{figure}")
        self.emit()

    def theorem(self):
        kind = self.rnd.choice(("theorem", "lemma", "proposition", "definition", "corollary"))
        n = self.count("thm")
        self.emit("\\begin{%s}\\label{thm:%d}" % (kind, n))
        for l in self.wrap(" ".join(self.sentence() for _ in range(self.rnd.between(1, 3))), self.width):
            self.emit(l)
        self.emit("\\end{%s}" % kind)
        if kind != "definition" and self.rnd.chance(70):
            self.emit("\\begin{proof}")
            for l in self.wrap(" ".join(self.sentence() for _ in range(self.rnd.between(2, 6))), self.width):
                self.emit(l)
            self.emit("\\end{proof}")
        self.emit()

    def verbatim(self):
        self.emit("\\begin{verbatim}")
        start = self.rnd.below(len(CODE))
        for i in range(self.rnd.between(3, 8)):
            self.emit(CODE[(start + i) % len(CODE)])
        self.emit("\\end{verbatim}")
        self.emit()


def preamble(w, doc_class):
    w.emit("%% %s.tex: generated test document, do not edit by hand" % ("big" if doc_class == "book" else "small"))
    w.emit("\\documentclass[11pt,a4paper]{%s}" % doc_class)
    w.emit()
    for pkg in ("inputenc", "amsmath", "amssymb", "amsthm", "graphicx", "booktabs", "hyperref"):
        w.emit("\\usepackage%s{%s}" % ("[utf8]" if pkg == "inputenc" else "", pkg))
    w.emit()
    w.emit("\\newtheorem{theorem}{Theorem}[section]")
    w.emit("\\newtheorem{lemma}[theorem]{Lemma}")
    w.emit("\\newtheorem{proposition}[theorem]{Proposition}")
    w.emit("\\newtheorem{corollary}[theorem]{Corollary}")
    w.emit("\\theoremstyle{definition}")
    w.emit("\\newtheorem{definition}[theorem]{Definition}")
    w.emit("\\newcommand{\\R}{\\mathbb{R}}")
    w.emit("\\newcommand{\\norm}[1]{\\left\\| #1 \\right\\|}")
    w.emit()
    w.emit("\\title{%s}" % w.title())
    w.emit("\\author{A. Author \\and B. Writer}")
    w.emit("\\date{\\today}")
    w.emit()
    w.emit("\\begin{document}")
    w.emit()
    w.emit("\\maketitle")
    if doc_class == "book":
        w.emit("\\tableofcontents")
    w.emit()


ENDING = ["\\bibliographystyle{plain}", "\\bibliography{references}", "", "\\end{document}"]


def generate(spec, width, seed=SEED):
    rnd = Random(seed ^ spec["lines"])
    w = Writer(rnd, width)
    preamble(w, spec["class"])
    target = spec["lines"] - len(ENDING)
    blocks = (
        (30, w.paragraph), (6, w.comment_block), (6, w.equation), (4, w.align),
        (7, w.listing), (3, w.table), (2, w.figure), (5, w.theorem), (2, w.verbatim),
    )
    total_weight = sum(b[0] for b in blocks)
    book = spec["class"] == "book"
    since_heading = 99
    while True:
        left = target - len(w.lines)
        if left <= 16:
            break
        if since_heading > rnd.between(4, 14):
            if book and rnd.chance(8):
                w.chapter()
            w.section("subsection" if rnd.chance(40) else "section")
            since_heading = 0
            continue
        pick = rnd.below(total_weight)
        for weight, block in blocks:
            if pick < weight:
                break
            pick -= weight
        mark = len(w.lines)
        block()
        if len(w.lines) > target - 2:  # the block ran over: take it back
            del w.lines[mark:]
            break
        since_heading += 1
    while len(w.lines) < target:
        left = target - len(w.lines)
        if left >= 2:
            w.paragraph(max_lines=left - 1)
        else:
            w.emit("%% %s" % w.sentence()[:60].rstrip())
    for line in ENDING:
        w.emit(line)
    assert len(w.lines) == spec["lines"], len(w.lines)
    return ("\n".join(w.lines) + "\n").encode("ascii")


def best_document(spec):
    """The document whose size is nearest the target, over the prose widths."""
    lo, hi = 20, 160
    best = None
    while lo <= hi:
        width = (lo + hi) // 2
        data = generate(spec, width)
        if best is None or abs(len(data) - spec["bytes"]) < abs(len(best) - spec["bytes"]):
            best = data
        if len(data) < spec["bytes"]:
            lo = width + 1
        else:
            hi = width - 1
    return best


def check(data):
    """The properties the benchmark relies on; returns a list of faults."""
    faults = []
    for i, line in enumerate(data.decode("ascii").split("\n")[:-1]):
        stripped = line.lstrip(" ")
        if len(line) > MAX_LINE:
            faults.append("line %d is longer than %d" % (i, MAX_LINE))
        if "\t" in line or line != line.rstrip():
            faults.append("line %d has a tab or trailing blanks" % i)
        if "  " in stripped or len(line) - len(stripped) >= 8:
            faults.append("line %d has a run of blanks" % i)
    return faults


def edit_line(lines):
    """The empty line nearest the middle, between two paragraph lines."""
    middle = len(lines) // 2
    for d in range(len(lines)):
        for i in (middle + d, middle - d):
            if 0 < i < len(lines) - 1 and lines[i] == "" and lines[i - 1] and lines[i + 1]:
                return i
    raise ValueError("no empty line")


def write_documents(outdir):
    os.makedirs(outdir, exist_ok=True)
    meta = {}
    for spec in (LARGE, SMALL):
        data = best_document(spec)
        faults = check(data)
        if faults:
            raise SystemExit("generated %s is unusable: %s" % (spec["name"], "; ".join(faults[:5])))
        path = os.path.join(outdir, spec["name"])
        with open(path, "wb") as f:
            f.write(data)
        lines = data.decode("ascii").split("\n")[:-1]
        meta[spec["name"]] = {
            "path": path,
            "lines": len(lines),
            "bytes": len(data),
            "sha256": hashlib.sha256(data).hexdigest(),
            "edit_line": edit_line(lines),
        }
    with open(os.path.join(outdir, "documents.json"), "w") as f:
        json.dump(meta, f, indent=2)
    return meta


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: gen_latex.py OUTDIR")
    for name, m in write_documents(sys.argv[1]).items():
        print("%-10s %6d lines %8d bytes  sha256 %s" % (name, m["lines"], m["bytes"], m["sha256"][:16]))
