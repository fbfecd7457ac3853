"""The six benchmark scenarios. Each one runs an editor once in a fresh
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
from screen_match import Document, line_at_row, locate, shows_last_line, window_matches

ROWS = 25
COLUMNS = 80
START_TIMEOUT = 15.0
KEY_TIMEOUT = 5.0
EXIT_TIMEOUT = 10.0
SAVE_TIMEOUT = 30.0
IDLE_SECONDS = 10.0

TYPED_LINES = 40
TYPED_WIDTH = 49  # + Return = 50 keys a line, 2,000 keys in all
MARKER = "% this line was changed by the benchmark"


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
        self.session = Session(editor.command(doc_name, line), _environment(self.dir), folder,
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

    def first_screen(self):
        """Waits for the first lines of the file with the whole file loaded."""
        lines = self.doc.lines
        try:
            return self.session.wait_for(
                lambda s: self.editor.loaded(s, self.doc) and window_matches(s, self.layout, lines, 0),
                START_TIMEOUT,
                "the first %d lines of %s with the whole file loaded" % (self.layout.rows, self.doc_name()))
        except WaitTimeout as e:
            s = self.session.screen
            e.args = ("%s (text rows right: %s; whole file reported loaded: %s)" % (
                e.args[0], "yes" if window_matches(s, self.layout, lines, 0) else "no",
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

            def split(scr, text=text, row=row):
                r = scr.row
                return (scr.column == 0 and r > first_row and r in (row, row + 1) and r <= last_row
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


def typed_lines():
    words = ("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
             "omicron pi rho sigma tau upsilon phi chi psi omega").split()
    out = []
    for i in range(TYPED_LINES):
        text = "line %02d" % i
        j = i
        while len(text) < TYPED_WIDTH:
            text += " " + words[j % len(words)]
            j += 3
        text = text[:TYPED_WIDTH]
        if text.endswith(" "):
            text = text[:-1] + "x"
        out.append(text)
    return out


# ----- the scenarios -----

def start_large(ctx, editor):
    return _start(ctx, editor, "big.tex", "start_large")


def start_small(ctx, editor):
    return _start(ctx, editor, "small.tex", "start_small")


def _start(ctx, editor, doc_name, scenario):
    with Run(ctx, editor, doc_name, scenario) as run:
        shown = run.first_screen()
        measures = {
            "ms": (shown - run.session.start_time) * 1000,
            "bytes": run.session.bytes_read,
        }
        run.quit()
        return measures


def typing(ctx, editor):
    line = ctx.meta["big.tex"]["edit_line"]
    with Run(ctx, editor, "big.tex", "typing", line) as run:
        run.open_at(line)
        editor.begin_insert(run.session)
        text = typed_lines()
        seconds, count, sent_bytes = run.type_text(text)
        run.session.wait_for(lambda s: editor.modified_shown(s, run.doc, len(text)), KEY_TIMEOUT,
                             "the modified buffer with %d lines" % (len(run.doc.lines) + len(text)))
        run.quit(discard=True)
        if hashlib.sha256(run.file_bytes()).digest() != hashlib.sha256(run.doc.data).digest():
            raise VerifyFailed("the file changed on disk although the editor left without saving")
        return {"ms": seconds * 1000 / count, "bytes": sent_bytes / count, "keys": count}


def paging(ctx, editor):
    with Run(ctx, editor, "big.tex", "paging") as run:
        run.first_screen()
        s = run.session
        layout = run.layout
        lines = run.doc.lines
        top = 0
        pages = 0
        total = 0.0
        bytes_before = s.bytes_read
        while not shows_last_line(layout, lines, top):
            if pages > 4 * len(lines) // max(layout.rows - 3, 1):
                raise VerifyFailed("more pages than the file can have; stopped at line %d" % top)
            found = {}

            def advanced(scr, top=top):
                k = locate(scr, layout, lines, top + 1, top + 3 * layout.rows)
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
    line = ctx.meta["big.tex"]["edit_line"]
    with Run(ctx, editor, "big.tex", "save", line) as run:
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


def idle(ctx, editor):
    with Run(ctx, editor, "big.tex", "idle") as run:
        run.first_screen()
        s = run.session
        before = s.cpu_seconds()
        s.idle(IDLE_SECONDS)
        after = s.cpu_seconds()
        if not s.alive():
            raise VerifyFailed("%s ended while idle (%s)" % (editor.name, describe_status(s.status)))
        if not window_matches(s.screen, run.layout, run.doc.lines, 0):
            raise VerifyFailed("the screen changed while idle")
        run.quit()
        return {"cpu_s": after - before}


def _difference(want, got):
    a = want.split(b"\n")
    b = got.split(b"\n")
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return "line %d is %r, expected %r" % (i, y[:60], x[:60])
    return "%d lines instead of %d" % (len(b) - 1, len(a) - 1)


SCENARIOS = [
    ("start_large", start_large),
    ("start_small", start_small),
    ("typing", typing),
    ("paging", paging),
    ("save", save),
    ("idle", idle),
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
