"""Generates the two documents of the scale benchmark, the same bytes on
every machine: a bibliography of about 1,000,000 lines (50 MB of BibTeX
entries) and a document of 23,000 short lines (900 KB of LaTeX source in
narrow lines, as a text reflowed to 30 columns is).

Both keep to what gen_latex.py promises the harness: ASCII, LF line ends,
no tabs, no trailing blanks, no run of two or more blanks except
indentation shorter than eight columns, no line above 200 characters.

gen_bib.py OUTDIR writes bib.bib and short.tex and adds them to
OUTDIR/documents.json (written by gen_latex.py first).
"""

import hashlib
import json
import os
import sys

from gen_latex import Random, check, edit_line

BIB = {"name": "bib.bib", "lines": 1000000}
SHORT = {"name": "short.tex", "lines": 23000, "bytes": 900000}

SURNAMES = ("Abel Banach Cantor Dedekind Euler Fourier Galois Hilbert Itô Jacobi Klein Lebesgue "
            "Minkowski Noether Ostrowski Poincare Riemann Sobolev Tate Urysohn Volterra Weyl "
            "Young Zariski").replace("ô", "o").split()
GIVEN = "Anna Boris Clara David Emmy Felix Greta Hermann Ida Jules Karl Lise Marie Niels".split()
TOPICS = ("spectral theory of compact operators|harmonic measures on rough domains|"
          "sheaf cohomology and duality|elliptic curves over finite fields|"
          "stochastic flows of diffeomorphisms|rigidity of lattices in Lie groups|"
          "minimal surfaces with free boundary|ergodic averages along primes|"
          "Sobolev inequalities on manifolds|the geometry of Banach spaces").split("|")
JOURNALS = ("Annals of Mathematics|Inventiones Mathematicae|Acta Mathematica|"
            "Duke Mathematical Journal|Journal of the AMS|Compositio Mathematica|"
            "Mathematische Annalen|Journal fur die reine und angewandte Mathematik").split("|")


def entry(rnd, n):
    """One BibTeX entry: 9 to 13 lines, the last one empty."""
    authors = " and ".join("%s, %s" % (rnd.choice(SURNAMES), rnd.choice(GIVEN))
                           for _ in range(rnd.between(3, 6)))
    year = rnd.between(1890, 2026)
    topic = rnd.choice(TOPICS)
    lines = [
        "@article{%s%d:%d," % (rnd.choice(SURNAMES).lower(), year, n),
        "  author = {%s}," % authors,
        "  title = {On %s, part %s}," % (topic, "I" * rnd.between(1, 3)),
        "  journal = {%s}," % rnd.choice(JOURNALS),
        "  year = {%d}," % year,
        "  volume = {%d}," % rnd.between(1, 240),
        "  number = {%d}," % rnd.between(1, 12),
        "  pages = {%d--%d}," % (rnd.between(1, 400), rnd.between(401, 900)),
    ]
    if rnd.chance(60):
        lines.append("  doi = {10.%d/%08x}," % (rnd.between(1000, 9999), rnd.next() & 0xFFFFFFFF))
    if rnd.chance(90):
        lines.append("  keywords = {%s, %s}," % (rnd.choice(TOPICS), rnd.choice(TOPICS)))
    if rnd.chance(30):
        lines.append("  note = {Reprinted with corrections in %d}," % (year + rnd.between(1, 30)))
    lines.append("  url = {https://doi.org/10.%d/%s.%d.%08x}," % (
        rnd.between(1000, 9999), rnd.choice(SURNAMES).lower(), year, rnd.next() & 0xFFFFFFFF))
    abstract = "We study %s" % rnd.choice(TOPICS)
    while len(abstract) < rnd.between(150, 190):
        abstract += " and %s" % rnd.choice(TOPICS)
    lines.append("  abstract = {%s}," % abstract[:180].rstrip())
    lines.append("  publisher = {%s, %s and %s}," % (rnd.choice(JOURNALS), rnd.choice(SURNAMES),
                                                     rnd.choice(JOURNALS)))
    lines.append("  address = {%s Institute, %s Street %d}," % (rnd.choice(SURNAMES), rnd.choice(GIVEN),
                                                               rnd.between(1, 99)))
    lines[-1] = lines[-1].rstrip(",")
    lines += ["}", ""]
    return lines


def bibliography(spec):
    rnd = Random(0xB1B_2026)
    lines = []
    n = 0
    while len(lines) < spec["lines"]:
        lines += entry(rnd, n)
        n += 1
    del lines[spec["lines"]:]
    return ("\n".join(lines) + "\n").encode("ascii")


def short_lines(spec):
    """Prose wrapped to about 30 columns, with a blank line between paragraphs."""
    rnd = Random(0x5407_2026)
    words = ("the of a space is compact operator each sequence has converging subsequence "
             "norm bounded field measure proof lemma theorem $x_i$ $f(x)$ \\emph{weak} "
             "limit holds since by and for every").split()
    lines = ["\\documentclass{article}", "\\begin{document}"]
    target = spec["lines"] - 1
    while len(lines) < target:
        for _ in range(rnd.between(3, 9)):
            if len(lines) >= target:
                break
            width = rnd.between(32, 50)
            text = rnd.choice(words)
            while len(text) < width:
                text += " " + rnd.choice(words)
            lines.append(text)
        if len(lines) < target:
            lines.append("")
    lines.append("\\end{document}")
    return ("\n".join(lines[:spec["lines"]]) + "\n").encode("ascii")


def text_line(lines):
    """A line of 20 to 40 characters nearest the middle, not indented: typing
    goes to its start, and the typed text and the line fit one row."""
    middle = len(lines) // 2
    for most in (29, 40):  # up to 29: the 49 typed characters fit beside it
        for d in range(len(lines)):
            for i in (middle + d, middle - d):
                if (0 < i < len(lines) - 1 and 20 <= len(lines[i]) <= most
                        and not lines[i].startswith(" ")):
                    return i
    raise ValueError("no line with text")


def write_documents(outdir):
    path = os.path.join(outdir, "documents.json")
    with open(path) as f:
        meta = json.load(f)
    for spec, make in ((BIB, bibliography), (SHORT, short_lines)):
        data = make(spec)
        faults = check(data)
        if faults:
            raise SystemExit("generated %s is unusable: %s" % (spec["name"], "; ".join(faults[:5])))
        target = os.path.join(outdir, spec["name"])
        with open(target, "wb") as f:
            f.write(data)
        lines = data.decode("ascii").split("\n")[:-1]
        meta[spec["name"]] = {
            "path": target,
            "lines": len(lines),
            "bytes": len(data),
            "sha256": hashlib.sha256(data).hexdigest(),
            "edit_line": edit_line(lines),
            "text_line": text_line(lines),
        }
    # The documents of gen_latex.py get their line with text too.
    for name, m in meta.items():
        if "text_line" not in m:
            with open(m["path"], "rb") as f:
                m["text_line"] = text_line(f.read().decode("ascii").split("\n")[:-1])
    with open(path, "w") as f:
        json.dump(meta, f, indent=2)
    return meta


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: gen_bib.py OUTDIR")
    for name, m in write_documents(sys.argv[1]).items():
        print("%-10s %7d lines %9d bytes  sha256 %s" % (name, m["lines"], m["bytes"], m["sha256"][:16]))
