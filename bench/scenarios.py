"""The benchmark scenarios. Each one runs an editor once in a fresh
folder (its own copy of the document, HOME, XDG_CONFIG_HOME and TMP) and
returns its measures; each proves from the screen or the file on disk that
the work was done. A wait that runs out raises `WaitTimeout` or
`ProgramExited`; a wrong result raises `VerifyFailed`.
"""

import hashlib
import os
import shutil
import tempfile

import keys
from pty_session import Session, WaitTimeout, describe_status
from screen_match import (Document, line_at_row, locate, numbered_top, numbered_window_matches,
                          shows_last_line, window_matches)

ROWS = 25
COLUMNS = 80
START_TIMEOUT = 15.0
KEY_TIMEOUT = 5.0
EXIT_TIMEOUT = 10.0
SAVE_TIMEOUT = 30.0
IDLE_SECONDS = 10.0

TYPED_LINES = 40
TYPED_WIDTH = 49  # + Return = 50 keys a line, 2,000 keys in all
RUBBED_OUT = 20   # Backspace presses in the middle of a line
BIG_FILE_PAGES = 300  # pages measured in a file too long to page through
MARKER = "% this line was changed by the benchmark"
LONG_LINE_KEYS = 200  # typed in the middle of a line of 1 MB
MIDPOINT = "MIDPOINT"  # the word there (gen_wide.py)
# Documents whose lines start with their number: a row is proven by the
# number, and by its whole text where the editor shows UTF-8 as characters.
NUMBERED = {"chinese.txt"}


class VerifyFailed(Exception):
    pass


class Context:
    """What every run needs: the documents, where runs live, logging."""

    def __init__(self, documents, meta, work_root, log_dir=None):
        self.documents = documents  # name -> Document
        self.meta = meta            # name -> dict from documents.json
        self.work_root = work_root
        self.log_dir = log_dir
        self.run_number = 0


def _environment(run_dir):
    home = os.path.join(run_dir, "home")
    tmp = os.path.join(run_dir, "tmp")
    os.makedirs(os.path.join(home, ".config"), exist_ok=True)
    os.makedirs(tmp, exist_ok=True)
    return {
        "PATH": os.environ.get("PATH", "/usr/local/bin:/usr/bin:/bin"),
        "TERM": "xterm-256color",
        "LANG": "C.UTF-8",
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "TMP": tmp,
        "TMPDIR": tmp,
        "SHELL": "/bin/sh",
        "USER": os.environ.get("USER", "bench"),
        "LOGNAME": os.environ.get("LOGNAME", "bench"),
    }


class Run:
    """One editor on one copy of a document."""

    def __init__(self, ctx, editor, doc_name, scenario, line=None):
        self.ctx = ctx
        self.editor = editor
        self.doc = ctx.documents[doc_name]
        self.numbered = doc_name in NUMBERED
        self.layout = editor.layout(ROWS)
        ctx.run_number += 1
        self.dir = tempfile.mkdtemp(prefix="run-", dir=ctx.work_root)
        folder = os.path.join(self.dir, "doc")
        os.makedirs(folder)
        self.path = os.path.join(folder, doc_name)
        shutil.copyfile(self.doc.path, self.path)
        log = None
        if ctx.log_dir:
            log = os.path.join(ctx.log_dir, "%03d-%s-%s.bytes" % (ctx.run_number, scenario, editor.name))
        self.log = log
        # The name relative to the folder, as a user types it: pw reads an
        # argument that starts with '/' as a switch.
        env = _environment(self.dir)
        editor.prepare(env)
        self.session = Session(editor.command(doc_name, line), env, folder,
                               ROWS, COLUMNS, log_path=log)

    def close(self):
        self.session.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    # ----- waits that prove a state -----

    def shows(self, screen, k):
        """The window shows the document from line k on."""
        if self.numbered:
            return numbered_window_matches(screen, self.layout, self.doc.lines, k, self.editor.shows_utf8)
        return window_matches(screen, self.layout, self.doc.lines, k)

    def top(self, screen, first, last):
        """The top line k in [first, last] the window shows, or None."""
        if self.numbered:
            return numbered_top(screen, self.layout, self.doc.lines, first, last, self.editor.shows_utf8)
        return locate(screen, self.layout, self.doc.lines, first, last)

    def first_screen(self):
        """Waits for the first lines of the file with the whole file loaded."""
        try:
            return self.session.wait_for(
                lambda s: self.editor.loaded(s, self.doc) and self.shows(s, 0),
                START_TIMEOUT,
                "the first %d lines of %s with the whole file loaded" % (self.layout.rows, self.doc_name()))
        except WaitTimeout as e:
            s = self.session.screen
            e.args = ("%s (text rows right: %s; whole file reported loaded: %s)" % (
                e.args[0], "yes" if self.shows(s, 0) else "no",
                "yes" if self.editor.loaded(s, self.doc) else "no"),)
            raise

    def at_line(self, line, timeout=START_TIMEOUT):
        """Waits until the cursor is in column 0 of line, with the window around it right."""
        lines = self.doc.lines
        layout = self.layout

        def there(s):
            k = locate(s, layout, lines, line - layout.rows + 1, line)
            return (k is not None and s.column == 0 and line_at_row(layout, lines, k, s.row) == line
                    and self.editor.at_line(s, line))
        return self.session.wait_for(there, timeout, "the cursor on line %d of %s" % (line, self.doc_name()))

    def open_at(self, line):
        """Brings the cursor to line: on the command line or with goto()."""
        if self.editor.is_penwright:
            self.first_screen()
            self.editor.goto(self.session, line)
        else:
            self.session.wait_for(lambda s: self.editor.loaded(s, self.doc), START_TIMEOUT,
                                  "%s loaded" % self.doc_name())
        self.at_line(line)

    def type_text(self, text_lines):
        """Types the lines (each followed by Return, when more than one line
        is given), one key after the other as soon as the previous one shows.
        Returns (seconds, keys, bytes) summed over the keys."""
        s = self.session
        row = s.screen.row
        first_row = self.layout.first_row
        last_row = first_row + self.layout.rows - 1
        total = 0.0
        count = 0
        bytes_before = s.bytes_read
        for n, text in enumerate(text_lines):
            for column, ch in enumerate(text):
                sent = s.send(ch)
                shown = s.wait_for(
                    lambda scr: scr.row == row and scr.column == column + 1 and scr.page[row][column] == ch,
                    KEY_TIMEOUT, "typed %r at row %d column %d" % (ch, row, column))
                total += shown - sent
                count += 1
            if len(text_lines) == 1:
                break

            # A window that scrolls may move the rows by more than one (vim
            # scrolls a wrapped line's rows at once).
            def split(scr, text=text, row=row):
                r = scr.row
                return (scr.column == 0 and r > first_row and r <= row + 1 and r <= last_row
                        and scr.line(r - 1).startswith(text))
            sent = s.send(keys.ENTER)
            shown = s.wait_for(split, KEY_TIMEOUT, "a new line after typed line %d" % n)
            total += shown - sent
            count += 1
            row = s.screen.row
        return total, count, s.bytes_read - bytes_before

    def quit(self, discard=False):
        if discard:
            self.editor.quit_discard(self.session)
        else:
            self.editor.quit_clean(self.session)
        self.exited()

    def exited(self, timeout=EXIT_TIMEOUT):
        t = self.session.wait_exit(timeout, "%s to end" % self.editor.name)
        status = self.session.status
        if not (os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0):
            raise VerifyFailed("%s ended with %s" % (self.editor.name, describe_status(status)))
        return t

    def file_bytes(self):
        with open(self.path, "rb") as f:
            return f.read()

    def doc_name(self):
        return os.path.basename(self.path)


def typed_lines(width=TYPED_WIDTH):
    words = ("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
             "omicron pi rho sigma tau upsilon phi chi psi omega").split()
    out = []
    for i in range(TYPED_LINES):
        text = "line %02d" % i
        j = i
        while len(text) < width:
            text += " " + words[j % len(words)]
            j += 3
        text = text[:width]
        if text.endswith(" "):
            text = text[:-1] + "x"
        out.append(text)
    return out


# ----- the scenarios -----

def start_large(ctx, editor):
    return _start(ctx, editor, "big.tex", "start_large")


def start_small(ctx, editor):
    return _start(ctx, editor, "small.tex", "start_small")


def start_bib(ctx, editor):
    return _start(ctx, editor, "bib.bib", "start_bib")


def start_short(ctx, editor):
    return _start(ctx, editor, "short.tex", "start_short")


def _start(ctx, editor, doc_name, scenario):
    with Run(ctx, editor, doc_name, scenario) as run:
        shown = run.first_screen()
        measures = {
            "ms": (shown - run.session.start_time) * 1000,
            "bytes": run.session.bytes_read,
            "rss_mb": run.session.peak_rss_mb(),
        }
        run.quit()
        return measures


def typing(ctx, editor):
    return _typing(ctx, editor, "big.tex", "typing")


def typing_bib(ctx, editor):
    return _typing(ctx, editor, "bib.bib", "typing_bib")


def typing_short(ctx, editor):
    return _typing(ctx, editor, "short.tex", "typing_short")


def _typing(ctx, editor, doc_name, scenario):
    """Types at the start of a line with text in the middle of the document:
    the rest of that line moves right with every key."""
    line = ctx.meta[doc_name]["text_line"]
    with Run(ctx, editor, doc_name, scenario, line) as run:
        run.open_at(line)
        editor.begin_insert(run.session)
        # Each typed line and the rest of the line it splits fit one row.
        text = typed_lines(min(TYPED_WIDTH, COLUMNS - 2 - len(run.doc.lines[line])))
        seconds, count, sent_bytes = run.type_text(text)
        run.session.wait_for(lambda s: editor.modified_shown(s, run.doc, len(text)), KEY_TIMEOUT,
                             "the modified buffer with %d lines" % (len(run.doc.lines) + len(text)))
        run.quit(discard=True)
        if hashlib.sha256(run.file_bytes()).digest() != hashlib.sha256(run.doc.data).digest():
            raise VerifyFailed("the file changed on disk although the editor left without saving")
        return {"ms": seconds * 1000 / count, "bytes": sent_bytes / count, "keys": count}


def paging(ctx, editor):
    return _paging(ctx, editor, "big.tex", "paging")


def paging_bib(ctx, editor):
    return _paging(ctx, editor, "bib.bib", "paging_bib", BIG_FILE_PAGES)


def paging_short(ctx, editor):
    return _paging(ctx, editor, "short.tex", "paging_short")


def _paging(ctx, editor, doc_name, scenario, most_pages=None):
    """Page Down from the top until the last line shows, or most_pages times."""
    with Run(ctx, editor, doc_name, scenario) as run:
        run.first_screen()
        s = run.session
        layout = run.layout
        lines = run.doc.lines
        top = 0
        pages = 0
        total = 0.0
        bytes_before = s.bytes_read
        while not shows_last_line(layout, lines, top) and (most_pages is None or pages < most_pages):
            if pages > 4 * len(lines) // max(layout.rows - 3, 1):
                raise VerifyFailed("more pages than the file can have; stopped at line %d" % top)
            found = {}

            def advanced(scr, top=top):
                k = run.top(scr, top + 1, top + 3 * layout.rows)
                if k is None:
                    return False
                found["k"] = k
                return True
            sent = s.send(keys.PAGE_DOWN)
            shown = s.wait_for(advanced, KEY_TIMEOUT,
                               "the page after the one starting at line %d (page %d)" % (top, pages + 1))
            total += shown - sent
            top = found["k"]
            pages += 1
        measures = {"ms": total * 1000 / pages, "bytes": (s.bytes_read - bytes_before) / pages,
                    "pages": pages}
        run.quit()
        return measures


def save(ctx, editor):
    return _save(ctx, editor, "big.tex", "save")


def save_bib(ctx, editor):
    return _save(ctx, editor, "bib.bib", "save_bib")


def save_short(ctx, editor):
    return _save(ctx, editor, "short.tex", "save_short")


def _save(ctx, editor, doc_name, scenario):
    line = ctx.meta[doc_name]["edit_line"]
    with Run(ctx, editor, doc_name, scenario, line) as run:
        run.open_at(line)
        editor.begin_insert(run.session)
        run.type_text([MARKER])
        sent = editor.save_and_exit(run.session)
        ended = run.exited(SAVE_TIMEOUT)
        expected = list(run.doc.lines)
        expected[line] = MARKER
        want = ("\n".join(expected) + "\n").encode("ascii")
        got = run.file_bytes()
        if got != want:
            raise VerifyFailed("the saved file differs from the expected one: " + _difference(want, got))
        return {"ms": (ended - sent) * 1000}


def backspace(ctx, editor):
    """Backspace in the middle of a line with text: 20 letters typed at its
    start (not measured), then rubbed out one by one, the rest of the line
    moving left with every key."""
    line = ctx.meta["big.tex"]["text_line"]
    with Run(ctx, editor, "big.tex", "backspace", line) as run:
        run.open_at(line)
        editor.begin_insert(run.session)
        s = run.session
        row = s.screen.row
        original = run.doc.lines[line]
        s.send("x" * RUBBED_OUT)
        s.wait_for(lambda scr: scr.row == row and scr.column == RUBBED_OUT
                   and scr.line(row).startswith("x" * RUBBED_OUT + original[:20]), KEY_TIMEOUT,
                   "%d letters typed at the start of line %d" % (RUBBED_OUT, line))
        total = 0.0
        bytes_before = s.bytes_read
        for left in range(RUBBED_OUT - 1, -1, -1):
            sent = s.send(keys.BACKSPACE)
            want = "x" * left + original[:40]
            shown = s.wait_for(lambda scr: scr.row == row and scr.column == left
                               and scr.line(row).startswith(want), KEY_TIMEOUT,
                               "Backspace to column %d of row %d" % (left, row))
            total += shown - sent
        measures = {"ms": total * 1000 / RUBBED_OUT, "bytes": (s.bytes_read - bytes_before) / RUBBED_OUT}
        run.quit(discard=True)
        if hashlib.sha256(run.file_bytes()).digest() != hashlib.sha256(run.doc.data).digest():
            raise VerifyFailed("the file changed on disk although the editor left without saving")
        return measures


def idle(ctx, editor):
    return _idle(ctx, editor, "big.tex", "idle")


def idle_bib(ctx, editor):
    return _idle(ctx, editor, "bib.bib", "idle_bib")


def _idle(ctx, editor, doc_name, scenario):
    with Run(ctx, editor, doc_name, scenario) as run:
        run.first_screen()
        s = run.session
        before = s.cpu_seconds()
        woken = s.wakeups()
        s.idle(IDLE_SECONDS)
        after = s.cpu_seconds()
        woken = s.wakeups() - woken
        if not s.alive():
            raise VerifyFailed("%s ended while idle (%s)" % (editor.name, describe_status(s.status)))
        if not window_matches(s.screen, run.layout, run.doc.lines, 0):
            raise VerifyFailed("the screen changed while idle")
        run.quit()
        return {"cpu_s": after - before, "wakeups": woken / IDLE_SECONDS}


def _difference(want, got):
    a = want.split(b"\n")
    b = got.split(b"\n")
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return "line %d is %r, expected %r" % (i, y[:60], x[:60])
    return "%d lines instead of %d" % (len(b) - 1, len(a) - 1)


def start_long(ctx, editor):
    return _start(ctx, editor, "long.tex", "start_long")


def paging_long(ctx, editor):
    return _paging(ctx, editor, "long.tex", "paging_long", BIG_FILE_PAGES)


def save_long(ctx, editor):
    return _save(ctx, editor, "long.tex", "save_long")


def start_chinese(ctx, editor):
    return _start(ctx, editor, "chinese.txt", "start_chinese")


def paging_chinese(ctx, editor):
    return _paging(ctx, editor, "chinese.txt", "paging_chinese", BIG_FILE_PAGES)


def typing_line1m(ctx, editor):
    """Types in the middle of a line of 1 MB, before the word there: the
    half line behind the cursor moves right with every key. The window may
    scroll sideways while the keys go in."""
    doc_name = "line1m.tex"
    line = ctx.meta[doc_name]["text_line"]
    text = " ".join(typed_lines())[:LONG_LINE_KEYS]
    with Run(ctx, editor, doc_name, "typing_line1m", line) as run:
        run.open_at(line)
        s = run.session
        editor.find(s, MIDPOINT)
        row = {}

        def on_word(scr):
            r, c = scr.cursor
            if scr.line(r)[c:c + 3] != MIDPOINT[:3] or scr.contains("Enter Search String"):
                return False
            row["r"], row["c"] = r, c
            return True
        s.wait_for(on_word, START_TIMEOUT, "the cursor on %s in line %d" % (MIDPOINT, line))
        editor.begin_insert(s)
        r = row["r"]
        total = 0.0
        bytes_before = s.bytes_read
        for n, ch in enumerate(text):
            typed = text[:n + 1]
            before = s.screen.column

            # The cursor one column on, or where it was or further left when
            # the window scrolled sideways (then the eight characters or more
            # left of it tell this key from the one before); the row left of
            # it ends with what was typed and the word follows it.
            def shown(scr, typed=typed, before=before):
                c = scr.column
                if scr.row != r or not (c == before + 1 or (c <= before and min(c, len(typed)) >= 8)):
                    return False
                text_row = scr.line(r)
                return text_row[c] == MIDPOINT[0] and text_row[:c].endswith(typed[-c:])
            sent = s.send(ch)
            at = s.wait_for(shown, KEY_TIMEOUT, "typed %r (key %d) before %s" % (ch, n + 1, MIDPOINT))
            total += at - sent
        measures = {"ms": total * 1000 / len(text), "bytes": (s.bytes_read - bytes_before) / len(text),
                    "keys": len(text), "rss_mb": s.peak_rss_mb()}
        run.quit(discard=True)
        if hashlib.sha256(run.file_bytes()).digest() != hashlib.sha256(run.doc.data).digest():
            raise VerifyFailed("the file changed on disk although the editor left without saving")
        return measures


# Scenarios on the documents of gen_wide.py (long lines, Chinese text);
# run vim on the long lines as vim-nowrap, so that both windows scroll
# sideways.
WIDE_SCENARIOS = [
    ("start_long", start_long),
    ("paging_long", paging_long),
    ("save_long", save_long),
    ("start_chinese", start_chinese),
    ("paging_chinese", paging_chinese),
    ("typing_line1m", typing_line1m),
]

SCENARIOS = [
    ("start_large", start_large),
    ("start_small", start_small),
    ("typing", typing),
    ("paging", paging),
    ("save", save),
    ("idle", idle),
    ("backspace", backspace),
    ("start_bib", start_bib),
    ("typing_bib", typing_bib),
    ("paging_bib", paging_bib),
    ("save_bib", save_bib),
    ("idle_bib", idle_bib),
    ("start_short", start_short),
    ("typing_short", typing_short),
    ("paging_short", paging_short),
    ("save_short", save_short),
]


def load_documents(meta):
    return {name: Document(m["path"]) for name, m in meta.items()}


def echo_floor(ctx, keys_to_send=500):
    """Time per key for a program that only echoes (cat on a raw terminal):
    what the driver itself adds to every key and page figure."""
    run_dir = tempfile.mkdtemp(prefix="floor-", dir=ctx.work_root)
    try:
        with Session(["sh", "-c", "stty raw -echo; echo ready; exec cat"], _environment(run_dir), run_dir,
                     ROWS, COLUMNS) as s:
            s.wait_text("ready", START_TIMEOUT)
            row = s.screen.row + 1 if s.screen.column else s.screen.row
            s.send("\r\n")
            s.wait_for(lambda scr: scr.cursor == (row, 0), KEY_TIMEOUT, "cat's new line")
            total = 0.0
            for i in range(keys_to_send):
                column = i % 70
                if column == 0 and i:
                    s.send("\r\n")
                    row += 1
                    if row >= ROWS:
                        row = ROWS - 1
                    s.wait_for(lambda scr: scr.cursor == (row, 0), KEY_TIMEOUT, "cat's new line")
                sent = s.send("x")
                shown = s.wait_for(lambda scr: scr.cursor == (row, column + 1), KEY_TIMEOUT, "cat's echo")
                total += shown - sent
            return total * 1000 / keys_to_send
    finally:
        shutil.rmtree(run_dir, ignore_errors=True)
