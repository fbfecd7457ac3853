"""Decides which part of a document an editor's screen shows.

An editor's text window is described by a `Layout`: the screen rows that
show text, how a line longer than the screen is shown (cut at the right
edge, or wrapped onto further rows as vim does) and what fills the rows
after the end of the file. `window_rows` gives what the window must show when
line k is at its top; `window_matches` compares that with the screen. Only
the first 79 columns are compared, because editors mark cut lines in the last
column in different ways.
"""

from dataclasses import dataclass

COMPARE_COLUMNS = 79


@dataclass(frozen=True)
class Layout:
    first_row: int      # screen row of the window's top line
    rows: int           # number of text rows
    wrap: bool = False  # long lines continue on the next rows (vim)
    end_fill: str = ""  # what rows after the last line show ("~" in vim)
    columns: int = 80


class Document:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        self.lines = self.data.decode("utf-8").split("\n")
        if self.lines and self.lines[-1] == "":
            self.lines.pop()
        self.path = path

    def __len__(self):
        return len(self.lines)


def window_rows(layout, lines, k):
    """[(line index or None, expected text or marker)] for each text row.

    Markers: "@" for vim's rows of a line that does not fit any more, the
    layout's end_fill for rows past the end of the file."""
    out = []
    i = k
    while len(out) < layout.rows:
        if i >= len(lines):
            out.append((None, ("fill", layout.end_fill)))
            continue
        line = lines[i]
        if layout.wrap:
            chunks = [line[p:p + layout.columns] for p in range(0, max(len(line), 1), layout.columns)]
            if len(chunks) > layout.rows - len(out) and out:
                while len(out) < layout.rows:
                    out.append((i, ("fill", "@")))
                break
            for c in chunks[:layout.rows - len(out)]:
                out.append((i, ("text", c)))
        else:
            out.append((i, ("text", line[:layout.columns])))
        i += 1
    return out


def _row_matches(screen_row, expected):
    kind, text = expected
    if kind == "fill":
        return screen_row.rstrip() == text
    return screen_row[:COMPARE_COLUMNS].rstrip() == text[:COMPARE_COLUMNS].rstrip()


def window_matches(screen, layout, lines, k):
    rows = window_rows(layout, lines, k)
    page = screen.page
    for r, (_, expected) in enumerate(rows):
        if not _row_matches("".join(page[layout.first_row + r]), expected):
            return False
    return True


def locate(screen, layout, lines, first, last):
    """The top line k in [first, last] whose window the screen shows, or None."""
    first = max(first, 0)
    last = min(last, len(lines) - 1)
    top_row = "".join(screen.page[layout.first_row])[:COMPARE_COLUMNS].rstrip()
    for k in range(first, last + 1):
        if lines[k][:COMPARE_COLUMNS].rstrip() != top_row:
            continue
        if window_matches(screen, layout, lines, k):
            return k
    return None


def line_at_row(layout, lines, k, screen_row):
    """The document line shown on a screen row when line k is at the top."""
    r = screen_row - layout.first_row
    if not 0 <= r < layout.rows:
        return None
    return window_rows(layout, lines, k)[r][0]


def shows_last_line(layout, lines, k):
    return any(i == len(lines) - 1 for i, _ in window_rows(layout, lines, k))


# ----- documents whose lines start with their number (gen_wide.py) -----

NUMBER_WIDTH = 7


def numbered_window_matches(screen, layout, lines, k, whole_text):
    """Each text row starts with the number of the line it must show when
    line k is at the top; with whole_text each row is that line, too (for an
    editor that shows the text as characters and each line fits a row)."""
    for r in range(layout.rows):
        i = k + r
        row = screen.line(layout.first_row + r)
        if i >= len(lines):
            if row.rstrip() != layout.end_fill:
                return False
            continue
        if not row.startswith("%0*d " % (NUMBER_WIDTH, i + 1)):
            return False
        if whole_text and row.rstrip() != lines[i]:
            return False
    return True


def numbered_top(screen, layout, lines, first, last, whole_text):
    """The top line k in [first, last] a numbered window shows, or None."""
    head = screen.line(layout.first_row)[:NUMBER_WIDTH]
    if not head.isdigit():
        return None
    k = int(head) - 1
    if first <= k <= last and numbered_window_matches(screen, layout, lines, k, whole_text):
        return k
    return None
