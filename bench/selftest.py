"""The harness's own checks: the screen model against known sequences, the
window matcher, the generator's promises, and every scenario's Penwright
side run end to end against a stand-in with Penwright's screen and keys.

bench/run.sh runs them before it measures anything. They are not part of
the project's test suite: nothing here depends on the editor's features.
"""

import os
import shutil
import sys
import tempfile
import unicodedata
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import editors  # noqa: E402
import gen_bib  # noqa: E402
import gen_latex  # noqa: E402
import gen_wide  # noqa: E402
import keys  # noqa: E402
import scenarios  # noqa: E402
from pty_session import WaitTimeout  # noqa: E402
from screen_match import (Layout, locate, numbered_top, numbered_window_matches, window_matches,  # noqa: E402
                          window_rows)
from vt_screen import DA_REPLY, Screen  # noqa: E402


def screen_of(*chunks, rows=5, columns=10):
    s = Screen(rows, columns)
    for c in chunks:
        s.feed(c if isinstance(c, bytes) else c.encode())
    return s


class ScreenModelTest(unittest.TestCase):
    def test_cursor_moves_and_text(self):
        s = screen_of("\x1b[2;3Hab\x1b[1;1Hx\x1b[3Cy\x1b[5;10Hz")
        self.assertEqual(s.line(1), "  ab      ")
        self.assertEqual(s.line(0), "x   y     ")
        self.assertEqual(s.line(4), "         z")
        self.assertEqual(s.cursor, (4, 9))

    def test_autowrap_waits_for_the_next_character(self):
        s = screen_of("0123456789")
        self.assertEqual(s.cursor, (0, 9))
        s.feed(b"\rA")
        self.assertEqual(s.line(0), "A123456789")  # CR cancels the pending wrap
        s.feed(b"\x1b[1;10HBC")
        self.assertEqual(s.line(1), "C         ")

    def test_without_autowrap_the_last_column_is_overwritten(self):
        s = screen_of("\x1b[?7l0123456789XYZ")
        self.assertEqual(s.line(0), "012345678Z")
        self.assertEqual(s.line(1), " " * 10)

    def test_erase_display_and_line(self):
        full = "\x1b[H" + "\r\n".join(["abcdefghij"] * 5)
        s = screen_of(full, "\x1b[3;4H\x1b[K")
        self.assertEqual(s.line(2), "abc       ")
        s = screen_of(full, "\x1b[3;4H\x1b[1K")
        self.assertEqual(s.line(2), "    efghij")
        s = screen_of(full, "\x1b[3;4H\x1b[J")
        self.assertEqual([s.line(2), s.line(3), s.line(1)], ["abc       ", " " * 10, "abcdefghij"])
        s = screen_of(full, "\x1b[3;4H\x1b[1J")
        self.assertEqual([s.line(1), s.line(2), s.line(3)], [" " * 10, "    efghij", "abcdefghij"])
        s = screen_of(full, "\x1b[2J")
        self.assertEqual(s.text().strip(), "")

    def test_characters_inserted_deleted_erased_repeated(self):
        s = screen_of("abcdef\x1b[1;3H\x1b[2@")
        self.assertEqual(s.line(0), "ab  cdef  ")
        s.feed(b"\x1b[1;2H\x1b[3P")
        self.assertEqual(s.line(0), "acdef     ")
        s.feed(b"\x1b[1;1H\x1b[2X")
        self.assertEqual(s.line(0), "  def     ")
        s.feed(b"\x1b[2;1H-\x1b[4b")
        self.assertEqual(s.line(1), "-----     ")
        s.feed(b"\x1b[4h\x1b[1;1Hxy\x1b[4l")
        self.assertEqual(s.line(0), "xy  def   ")

    def test_scroll_region_lines_and_index(self):
        rows = "\x1b[H" + "\r\n".join("row%d" % i for i in range(5))
        s = screen_of(rows, "\x1b[2;4r\x1b[4;1H\n")
        self.assertEqual([s.line(i).strip() for i in range(5)], ["row0", "row2", "row3", "", "row4"])
        s = screen_of(rows, "\x1b[2;4r\x1b[2;1H\x1bM")
        self.assertEqual([s.line(i).strip() for i in range(5)], ["row0", "", "row1", "row2", "row4"])
        s = screen_of(rows, "\x1b[2;4r\x1b[3;1H\x1b[L")
        self.assertEqual([s.line(i).strip() for i in range(5)], ["row0", "row1", "", "row2", "row4"])
        s = screen_of(rows, "\x1b[3;1H\x1b[2M")
        self.assertEqual([s.line(i).strip() for i in range(5)], ["row0", "row1", "row4", "", ""])
        s = screen_of(rows, "\x1b[1;5r\x1b[2S")
        self.assertEqual(s.line(0).strip(), "row2")

    def test_alternate_screen_keeps_the_normal_one(self):
        s = screen_of("shell\x1b[2;3H", "\x1b[?1049h", "\x1b[Heditor")
        self.assertTrue(s.in_alternate)
        self.assertEqual(s.line(0).strip(), "editor")
        s.feed(b"\x1b[?1049l")
        self.assertEqual(s.line(0).strip(), "shell")
        self.assertEqual(s.cursor, (1, 2))

    def test_sequences_and_utf8_split_across_reads(self):
        data = "\x1b[3;2H\u2502x\x1b]0;title\x07y".encode()
        for cut in range(1, len(data)):
            s = screen_of(data[:cut], data[cut:])
            self.assertEqual(s.line(2), " \u2502xy      ", "cut at %d" % cut)

    def test_wide_characters_take_two_columns(self):
        s = screen_of("a\u4e2d\u6587b")
        self.assertEqual(s.cursor, (0, 6))
        self.assertEqual(s.line(0), "a\u4e2d\u6587b    ")
        s.feed(b"\x1b[1;3Hx")  # into the second half of the first one
        self.assertEqual(s.line(0), "a x\u6587b    ")
        s = screen_of("012345678\u4e2d")  # does not fit: goes to the next row
        self.assertEqual((s.line(0), s.line(1)), ("012345678 ", "\u4e2d        "))

    def test_line_drawing_charset(self):
        s = screen_of("\x1b(0lqk\x1b(Bq")
        self.assertEqual(s.line(0)[:4], "\u250c\u2500\u2510q")

    def test_answers_what_a_plain_xterm_answers(self):
        s = screen_of("\x1b[?u\x1b[c\x1b[>c\x1b[3;4H\x1b[6n\x1b]11;?\x07")
        self.assertEqual(s.replies, [DA_REPLY, "\x1b[3;4R"])
        self.assertEqual(s.queries["kitty keyboard query"], 1)

    def test_modify_other_keys_changes_what_ctrl_sends(self):
        s = screen_of("\x1b[>4;2m")
        self.assertEqual(keys.ctrl("g", s.modify_other_keys), b"\x1b[27;5;103~")
        s.feed(b"\x1b[>4m")
        self.assertEqual(keys.ctrl("g", s.modify_other_keys), b"\x07")


class WindowMatchTest(unittest.TestCase):
    LINES = ["short", "x" * 100, "", "tail"]

    def test_cut_layout(self):
        layout = Layout(first_row=1, rows=3)
        rows = window_rows(layout, self.LINES, 2)
        self.assertEqual([r[1] for r in rows], [("text", ""), ("text", "tail"), ("fill", "")])
        s = Screen(5, 80)
        s.feed(b"\x1b[2;1Hshort\x1b[3;1H" + b"x" * 80 + b"\x1b[4;1H")
        self.assertTrue(window_matches(s, layout, self.LINES, 0))
        self.assertEqual(locate(s, layout, self.LINES, 0, 3), 0)
        self.assertFalse(window_matches(s, layout, self.LINES, 1))

    def test_wrap_layout_with_markers(self):
        layout = Layout(first_row=0, rows=4, wrap=True, end_fill="~")
        rows = window_rows(layout, self.LINES, 1)
        self.assertEqual([r[0] for r in rows], [1, 1, 2, 3])
        self.assertEqual(rows[1][1], ("text", "x" * 20))
        self.assertEqual(window_rows(layout, self.LINES, 3)[1], (None, ("fill", "~")))
        tight = Layout(first_row=0, rows=2, wrap=True)
        self.assertEqual(window_rows(tight, self.LINES, 0)[1], (1, ("fill", "@")))

    def test_numbered_rows_prove_the_line_with_or_without_its_text(self):
        lines = ["0000001 \u4e2d\u6587", "0000002 \u6587\u5b57", "0000003 \u5b57"]
        layout = Layout(first_row=0, rows=2, end_fill="~")
        wide = Screen(3, 20)
        wide.feed("0000002 \u6587\u5b57\r\n0000003 \u5b57".encode())
        raw = Screen(3, 20)  # the same lines shown as their bytes
        raw.feed("0000002 \u6587\u5b57\r\n0000003 \u5b57".encode().decode("latin-1").encode())
        for screen, whole, top in ((wide, True, 1), (raw, False, 1), (raw, True, None)):
            with self.subTest(whole_text=whole, top=top):
                self.assertEqual(numbered_top(screen, layout, lines, 0, 2, whole), top)
        self.assertIsNone(numbered_top(wide, layout, lines, 0, 0, True))  # outside the range asked
        # The row after the last line must show the end fill.
        self.assertFalse(numbered_window_matches(wide, Layout(first_row=0, rows=3, end_fill="~"),
                                                 lines, 1, True))
        wide.feed(b"\r\n~")
        self.assertTrue(numbered_window_matches(wide, Layout(first_row=0, rows=3, end_fill="~"),
                                                lines, 1, True))


class GeneratorTest(unittest.TestCase):
    def test_wide_documents_keep_what_the_scenarios_rely_on(self):
        long_spec = {"bytes": 60000, "width": 2000}
        data = gen_wide.long_lines(long_spec)
        self.assertEqual(data, gen_wide.long_lines(long_spec))
        lines = data.decode("ascii").split("\n")[:-1]
        for i, line in enumerate(lines):
            self.assertEqual(len(line), 0 if i % 10 == 9 else 2000, "line %d" % i)
            self.assertTrue(line == "" or line.startswith("%07d " % (i + 1)), "line %d" % i)
        for i, line in enumerate(gen_wide.chinese_lines({"bytes": 30000}).decode("utf-8").split("\n")[:-1]):
            cells = sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)
            self.assertTrue(line.startswith("%07d " % (i + 1)) and cells <= 79, "line %d: %s" % (i, line))
        spec = {"lines": 41, "long_line": 20, "width": 10000}
        long_line = gen_wide.one_long_line(spec).decode("ascii").split("\n")[20]
        self.assertEqual(long_line.count(gen_wide.MIDPOINT), 1)
        self.assertLess(abs(long_line.index(gen_wide.MIDPOINT) - len(long_line) // 2), 10)

    def test_large_document_is_reproducible_and_fits_the_arena(self):
        data = gen_latex.best_document(gen_latex.LARGE)
        self.assertEqual(data, gen_latex.best_document(gen_latex.LARGE))
        self.assertEqual(gen_latex.check(data), [])
        lines = data.decode("ascii").split("\n")[:-1]
        self.assertEqual(len(lines), gen_latex.LARGE["lines"])
        # Penwright's arena: 983,024 bytes for the text and 6 bytes a line
        # (record header and table slot), with room for the edits.
        self.assertLess(len(data) - len(lines) + 6 * len(lines), 983024 - 8000)
        text = data.decode("ascii")
        for needle in ("\\section{", "\\begin{equation}", "\\begin{tabular}", "\\item", "$", "\n% "):
            self.assertIn(needle, text)


class StandInScenarioTest(unittest.TestCase):
    """The Penwright side of every scenario against the stand-in."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="pw-bench-selftest-")
        meta = {}
        documents = [
            ("big.tex", gen_latex.best_document({"name": "big.tex", "lines": 1500, "bytes": 62000,
                                                 "class": "book"})),
            ("small.tex", gen_latex.best_document(gen_latex.SMALL)),
            # Short forms of the scale documents, long enough for 300 pages.
            ("bib.bib", gen_bib.bibliography({"name": "bib.bib", "lines": 7000})),
            ("short.tex", gen_bib.short_lines({"name": "short.tex", "lines": 1500})),
        ]
        for name, data in documents:
            path = os.path.join(cls.tmp, name)
            with open(path, "wb") as f:
                f.write(data)
            lines = data.decode("ascii").split("\n")[:-1]
            meta[name] = {"path": path, "lines": len(lines), "bytes": len(data),
                          "edit_line": gen_latex.edit_line(lines), "text_line": gen_bib.text_line(lines)}
        cls.ctx = scenarios.Context(scenarios.load_documents(meta), meta, cls.tmp)
        cls.editor = editors.Penwright(os.path.join(HERE, "stand_in_editor.py"))
        cls.idle_seconds = scenarios.IDLE_SECONDS
        scenarios.IDLE_SECONDS = 1.0

    @classmethod
    def tearDownClass(cls):
        scenarios.IDLE_SECONDS = cls.idle_seconds
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def test_every_scenario(self):
        for name, function in scenarios.SCENARIOS:
            with self.subTest(scenario=name):
                measures = function(self.ctx, self.editor)
                self.assertTrue(all(v >= 0 for v in measures.values()), measures)
                if name == "typing":
                    self.assertEqual(measures["keys"], 2000)  # its line leaves room for 49 a row
                if name == "paging":
                    lines = self.ctx.meta["big.tex"]["lines"]
                    self.assertEqual(measures["pages"], -(-(lines - 23) // 20))
                if name == "paging_bib":
                    self.assertEqual(measures["pages"], scenarios.BIG_FILE_PAGES)

    def test_the_colour_variants_type_with_their_profiles(self):
        # Each run starts in a fresh HOME: the profile must be written there
        # before the start, and the run must measure as the plain one does.
        for colour in (True, False):
            editor = editors.PenwrightSourceColour(self.editor.program, colour)
            written = []
            prepare = editor.prepare

            def spy(env, prepare=prepare):
                prepare(env)
                with open(os.path.join(env["XDG_CONFIG_HOME"], "penwright", "pw.ini"), "rb") as f:
                    written.append(f.read())
            editor.prepare = spy
            with self.subTest(editor=editor.name):
                self.assertEqual(scenarios.typing(self.ctx, editor)["keys"], 2000)
                # Slot 95, two bytes, the plain-source bit, little-endian.
                bit = b"\x00" if colour else b"\x01"
                self.assertEqual(written, [b"lT0.\x5f\x00\x02\x00" + bit + b"\x00"])

    def test_a_missing_feature_is_a_timeout_not_a_figure(self):
        # The stand-in ignores Ctrl+G when told to: the typing scenario must
        # end in a WaitTimeout, never in measures.
        editor = editors.Penwright(os.path.join(HERE, "stand_in_editor.py"))
        original = editors.STEP_TIMEOUT
        editors.STEP_TIMEOUT = 0.5
        try:
            editor.goto = lambda session, line: session.wait_text("no such dialog", 0.5)
            with self.assertRaises(WaitTimeout):
                scenarios.typing(self.ctx, editor)
        finally:
            editors.STEP_TIMEOUT = original


if __name__ == "__main__":
    unittest.main()
