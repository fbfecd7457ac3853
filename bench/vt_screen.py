"""A terminal screen model, good enough to decide what an editor shows.

It follows what xterm does with the sequences curses, vim and the editor send:
cursor movement, erasing, insert and delete of lines and characters, scroll
regions, the alternate screen, autowrap, insert mode, DEC line drawing and
UTF-8 text. Colours and attributes are ignored: only characters and the
cursor are kept. A wide character (East Asian Wide or Fullwidth) takes two
columns: its cell holds it and the next one holds "", so that a row joined
back into a string reads as the text written.

Queries the program sends (device attributes, status and cursor position
reports) are answered the way a plain xterm answers them; the answers collect
in `replies` for the caller to send back. The kitty keyboard query, secondary
device attributes and colour queries stay unanswered, as on an xterm without
those features, and are only counted in `queries`.
"""

import codecs
import re
import unicodedata

# xterm's answer to primary device attributes: a VT220 with ANSI colour.
DA_REPLY = "\x1b[?62;22c"

# Where wide characters may start: a text without any takes the fast path.
_MAYBE_WIDE = re.compile("[\u1100-\U0010ffff]")
_CONTROL = re.compile(r"[\x00-\x1f\x7f-\x9f]")
_CSI = re.compile(r"\x1b\[([\x30-\x3f]*)([\x20-\x2f]*)([\x40-\x7e])")
_CSI_PREFIX = re.compile(r"\x1b\[[\x30-\x3f]*[\x20-\x2f]*\Z")
_OSC = re.compile(r"\x1b\](.*?)(?:\x07|\x1b\\)", re.S)
_STRING = re.compile(r"\x1b[P_^X](.*?)\x1b\\", re.S)
_ESC_INTER = re.compile(r"\x1b([\x20-\x2f]+)([\x30-\x7e])")
_ESC_INTER_PREFIX = re.compile(r"\x1b[\x20-\x2f]*\Z")
_ESC_FINAL = re.compile(r"\x1b([\x30-\x7e])")

# Longest unterminated string sequence kept while waiting for its end.
_MAX_PENDING = 1 << 16

# DEC special graphics (ESC ( 0) as Unicode.
_DEC_GRAPHICS = str.maketrans({
    "`": "\u25c6", "a": "\u2592", "f": "\u00b0", "g": "\u00b1", "j": "\u2518",
    "k": "\u2510", "l": "\u250c", "m": "\u2514", "n": "\u253c", "o": "\u23ba",
    "p": "\u23bb", "q": "\u2500", "r": "\u23bc", "s": "\u23bd", "t": "\u251c",
    "u": "\u2524", "v": "\u2534", "w": "\u252c", "x": "\u2502", "y": "\u2264",
    "z": "\u2265", "{": "\u03c0", "|": "\u2260", "}": "\u00a3", "~": "\u00b7",
})


def _params(text, default):
    """CSI parameters as integers; empty or missing ones become default."""
    if not text:
        return [default]
    out = []
    for part in text.split(";"):
        part = part.split(":")[0]
        out.append(int(part) if part.isdigit() else default)
    return out


class Screen:
    def __init__(self, rows=25, columns=80):
        self.rows = rows
        self.columns = columns
        self._decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        self._pending = ""
        self.replies = []
        self.queries = {}
        self.reset()

    # ----- state -----

    def reset(self):
        self.main = self._blank_page()
        self.alternate = self._blank_page()
        self.page = self.main
        self.in_alternate = False
        self.row = 0
        self.column = 0
        self.wrap_pending = False
        self.autowrap = True
        self.insert_mode = False
        self.origin_mode = False
        self.cursor_visible = True
        self.top = 0
        self.bottom = self.rows - 1
        self.charsets = ["B", "B"]
        self.shifted = False
        self.saved = None
        self.saved_main = None
        self.last_char = " "
        self.modify_other_keys = 0  # what xterm does with Ctrl+letter

    def _blank_page(self):
        return [[" "] * self.columns for _ in range(self.rows)]

    def _blank_row(self):
        return [" "] * self.columns

    # ----- reading the screen -----

    def line(self, row):
        return "".join(self.page[row])

    def lines(self):
        return ["".join(r) for r in self.page]

    def text(self):
        return "\n".join(self.lines())

    def cell(self, row, column):
        return self.page[row][column]

    @property
    def cursor(self):
        return (self.row, self.column)

    def contains(self, needle):
        return any(needle in "".join(r) for r in self.page)

    def dump(self):
        """The screen with a frame and the cursor position, for error reports."""
        out = ["+" + "-" * self.columns + "+"]
        out += ["|" + "".join(r) + "|" for r in self.page]
        out.append("+" + "-" * self.columns + "+")
        out.append("cursor row %d column %d%s" % (
            self.row, self.column, "" if self.in_alternate else " (normal screen)"))
        return "\n".join(out)

    # ----- input -----

    def feed(self, data):
        """Bytes the program wrote to the terminal."""
        text = self._pending + self._decoder.decode(data)
        self._pending = ""
        i = 0
        n = len(text)
        while i < n:
            m = _CONTROL.search(text, i)
            if m is None:
                self._put_text(text[i:])
                return
            j = m.start()
            if j > i:
                self._put_text(text[i:j])
            ch = text[j]
            if ch != "\x1b":
                self._control(ch)
                i = j + 1
                continue
            consumed = self._escape(text, j)
            if consumed is None:  # incomplete: wait for more bytes
                rest = text[j:]
                if len(rest) <= _MAX_PENDING:
                    self._pending = rest
                return
            i = j + consumed

    # ----- text -----

    def _put_text(self, s):
        charset = self.charsets[1 if self.shifted else 0]
        if charset == "0":
            s = s.translate(_DEC_GRAPHICS)
        if _MAYBE_WIDE.search(s):
            self._put_cells(s)
            return
        cols = self.columns
        i = 0
        n = len(s)
        while i < n:
            if self.wrap_pending:
                self.wrap_pending = False
                self.column = 0
                self._index()
            row = self.page[self.row]
            c = self.column
            chunk = s[i:i + cols - c]
            k = len(chunk)
            if self.insert_mode:
                row[c:c] = chunk
                del row[cols:]
            else:
                self._split_wide(row, c, c + k)
                row[c:c + k] = chunk
            i += k
            c += k
            if c >= cols:
                c = cols - 1
                if self.autowrap:
                    self.wrap_pending = True
                elif i < n:
                    row[cols - 1] = s[n - 1]
                    i = n
            self.column = c
        self.last_char = s[-1]

    def _put_cells(self, s):
        """Text with wide characters, one character after the other."""
        cols = self.columns
        for ch in s:
            width = 2 if unicodedata.east_asian_width(ch) in "WF" else 1
            if self.wrap_pending or (width == 2 and self.column == cols - 1 and self.autowrap):
                # A wide character that does not fit goes to the next row.
                if not self.wrap_pending:
                    self.page[self.row][cols - 1] = " "
                self.wrap_pending = False
                self.column = 0
                self._index()
            row = self.page[self.row]
            c = min(self.column, cols - width)
            cells = [ch, ""][:width]
            if self.insert_mode:
                row[c:c] = cells
                del row[cols:]
                if row[cols - 1] != "" and unicodedata.east_asian_width(row[cols - 1]) in "WF":
                    row[cols - 1] = " "
            else:
                self._split_wide(row, c, c + width)
                row[c:c + width] = cells
            c += width
            if c >= cols:
                c = cols - 1
                if self.autowrap:
                    self.wrap_pending = True
            self.column = c
        self.last_char = s[-1]

    @staticmethod
    def _split_wide(row, start, end):
        """Blanks the halves of wide characters that writing the cells
        start..end-1 cuts in two."""
        if start > 0 and row[start] == "":
            row[start - 1] = " "
        if end < len(row) and row[end] == "":
            row[end] = " "

    def _control(self, ch):
        if ch == "\r":
            self.column = 0
            self.wrap_pending = False
        elif ch in "\n\x0b\x0c":
            self._index()
            self.wrap_pending = False
        elif ch == "\x08":
            if self.column > 0:
                self.column -= 1
            self.wrap_pending = False
        elif ch == "\t":
            self.column = min((self.column // 8 + 1) * 8, self.columns - 1)
            self.wrap_pending = False
        elif ch == "\x0e":
            self.shifted = True
        elif ch == "\x0f":
            self.shifted = False
        # BEL, NUL and the rest change nothing on the screen.

    # ----- escape sequences -----

    def _escape(self, text, j):
        """Handles the sequence at j; returns its length or None if incomplete."""
        if j + 1 >= len(text):
            return None
        kind = text[j + 1]
        if kind == "[":
            m = _CSI.match(text, j)
            if m:
                self._csi(m.group(1), m.group(2), m.group(3))
                return m.end() - j
            if _CSI_PREFIX.match(text, j):
                return None
            return 2  # malformed: drop the introducer, run what follows
        if kind == "]":
            m = _OSC.match(text, j)
            if m:
                self._osc(m.group(1))
                return m.end() - j
            return None
        if kind in "P_^X":
            m = _STRING.match(text, j)
            if m:
                self._count("string " + kind)
                return m.end() - j
            return None
        if "\x20" <= kind <= "\x2f":
            m = _ESC_INTER.match(text, j)
            if m:
                self._esc_intermediate(m.group(1), m.group(2))
                return m.end() - j
            if _ESC_INTER_PREFIX.match(text, j):
                return None
            return 1
        m = _ESC_FINAL.match(text, j)
        if m:
            self._esc(m.group(1))
            return 2
        return 1  # ESC followed by a control character: drop the ESC

    def _esc(self, final):
        if final == "7":
            self._save_cursor()
        elif final == "8":
            self._restore_cursor()
        elif final == "D":
            self._index()
        elif final == "E":
            self.column = 0
            self._index()
        elif final == "M":
            self._reverse_index()
        elif final == "c":
            self.reset()
        self.wrap_pending = False if final in "78DEMc" else self.wrap_pending
        # ESC = and ESC > (keypad), ESC H (tab set), ESC \ (string end): nothing to show.

    def _esc_intermediate(self, inter, final):
        if inter in ("(", ")"):
            self.charsets[0 if inter == "(" else 1] = final
        elif inter == "#" and final == "8":
            self.page[:] = [["E"] * self.columns for _ in range(self.rows)]

    def _osc(self, body):
        self._count("osc " + body.split(";")[0])

    def _count(self, name):
        self.queries[name] = self.queries.get(name, 0) + 1

    def _csi(self, params, inter, final):
        prefix = ""
        if params and params[0] in "?<>=":
            prefix, params = params[0], params[1:]
        if inter:
            if inter == "$" and final == "p":
                self._count("decrqm")
            # DECSCUSR (space q), soft reset (! p) and the like: nothing shown.
            if inter == "!" and final == "p":
                self.autowrap = True
                self.insert_mode = False
                self.origin_mode = False
                self.top, self.bottom = 0, self.rows - 1
            return
        if prefix == "?":
            if final in "hl":
                for mode in _params(params, 0):
                    self._private_mode(mode, final == "h")
            elif final == "u":
                self._count("kitty keyboard query")
            elif final == "n":
                self._count("dsr ?")
            return
        if prefix == ">":
            if final == "m":  # XTMODKEYS: resource 4 is modifyOtherKeys
                p = _params(params, 0)
                if p[0] == 4:
                    self.modify_other_keys = p[1] if len(p) > 1 else 0
            elif final == "c":
                self._count("secondary device attributes")
            elif final == "q":
                self._count("xtversion")
            return
        if prefix in ("<", "="):
            return  # kitty keyboard push/pop/set
        p = _params(params, 0)
        n = max(p[0], 1)
        if final == "m":
            return
        if final in "Hf":
            row = max(p[0], 1) - 1
            col = (max(p[1], 1) - 1) if len(p) > 1 else 0
            self._move_to(row, col)
        elif final == "A":
            self._set_row(max(self.row - n, self.top if self.row >= self.top else 0))
        elif final == "B":
            self._set_row(min(self.row + n, self.bottom if self.row <= self.bottom else self.rows - 1))
        elif final == "C":
            self._set_column(self.column + n)
        elif final == "D":
            self._set_column(self.column - n)
        elif final == "E":
            self._set_row(min(self.row + n, self.rows - 1))
            self.column = 0
        elif final == "F":
            self._set_row(max(self.row - n, 0))
            self.column = 0
        elif final in "G`":
            self._set_column(n - 1)
        elif final == "a":
            self._set_column(self.column + n)
        elif final == "d":
            row = n - 1
            if self.origin_mode:
                row += self.top
            self._set_row(min(row, self.rows - 1))
        elif final == "e":
            self._set_row(min(self.row + n, self.rows - 1))
        elif final == "J":
            self._erase_display(p[0])
        elif final == "K":
            self._erase_line(p[0])
        elif final == "L":
            self._insert_lines(n)
        elif final == "M":
            self._delete_lines(n)
        elif final == "P":
            row = self.page[self.row]
            c = self.column
            n = min(n, self.columns - c)
            del row[c:c + n]
            row.extend([" "] * n)
            self.wrap_pending = False
        elif final == "@":
            row = self.page[self.row]
            c = self.column
            n = min(n, self.columns - c)
            row[c:c] = [" "] * n
            del row[self.columns:]
            self.wrap_pending = False
        elif final == "X":
            row = self.page[self.row]
            c = self.column
            n = min(n, self.columns - c)
            row[c:c + n] = [" "] * n
            self.wrap_pending = False
        elif final == "S":
            self._scroll_up(n)
        elif final == "T":
            self._scroll_down(n)
        elif final == "b":
            self._put_text(self.last_char * n)
        elif final == "I":
            for _ in range(n):
                self._control("\t")
        elif final == "Z":
            self.column = max(((self.column - 1) // 8) * 8, 0) if self.column else 0
            for _ in range(n - 1):
                self.column = max(((self.column - 1) // 8) * 8, 0) if self.column else 0
        elif final == "r":
            top = max(p[0], 1) - 1
            bottom = (p[1] if len(p) > 1 and p[1] > 0 else self.rows) - 1
            bottom = min(bottom, self.rows - 1)
            if top < bottom:
                self.top, self.bottom = top, bottom
                self._move_to(0, 0)
        elif final in "hl":
            for mode in p:
                if mode == 4:
                    self.insert_mode = final == "h"
        elif final == "c":
            if p[0] == 0:
                self._count("device attributes")
                self.replies.append(DA_REPLY)
        elif final == "n":
            if p[0] == 5:
                self._count("device status")
                self.replies.append("\x1b[0n")
            elif p[0] == 6:
                self._count("cursor position report")
                row = self.row - (self.top if self.origin_mode else 0)
                self.replies.append("\x1b[%d;%dR" % (row + 1, self.column + 1))
        elif final == "s" and not params:
            self._save_cursor()
        elif final == "u" and not params:
            self._restore_cursor()
        elif final == "t":
            self._count("window op")

    def _private_mode(self, mode, on):
        if mode in (1049, 1047, 47):
            if on and not self.in_alternate:
                if mode == 1049:
                    self._save_cursor()
                self.page = self.alternate
                self.in_alternate = True
                if mode == 1049:
                    self.alternate[:] = self._blank_page()
            elif not on and self.in_alternate:
                if mode == 1047:
                    self.alternate[:] = self._blank_page()
                self.page = self.main
                self.in_alternate = False
                if mode == 1049:
                    self._restore_cursor()
        elif mode == 1048:
            if on:
                self._save_cursor()
            else:
                self._restore_cursor()
        elif mode == 7:
            self.autowrap = on
            if not on:
                self.wrap_pending = False
        elif mode == 25:
            self.cursor_visible = on
        elif mode == 6:
            self.origin_mode = on
            self._move_to(0, 0)

    # ----- cursor and scrolling -----

    def _save_cursor(self):
        self.saved = (self.row, self.column, self.wrap_pending, self.origin_mode,
                      list(self.charsets), self.shifted)

    def _restore_cursor(self):
        if self.saved is None:
            self.row, self.column, self.wrap_pending = 0, 0, False
            return
        self.row, self.column, self.wrap_pending, self.origin_mode, charsets, self.shifted = self.saved
        self.charsets = list(charsets)

    def _move_to(self, row, col):
        if self.origin_mode:
            row = min(row + self.top, self.bottom)
        self._set_row(min(max(row, 0), self.rows - 1))
        self._set_column(col)

    def _set_row(self, row):
        self.row = min(max(row, 0), self.rows - 1)
        self.wrap_pending = False

    def _set_column(self, col):
        self.column = min(max(col, 0), self.columns - 1)
        self.wrap_pending = False

    def _index(self):
        if self.row == self.bottom:
            self._scroll_up(1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _reverse_index(self):
        if self.row == self.top:
            self._scroll_down(1)
        elif self.row > 0:
            self.row -= 1

    def _scroll_up(self, n):
        region = self.page[self.top:self.bottom + 1]
        n = min(n, len(region))
        region = region[n:] + [self._blank_row() for _ in range(n)]
        self.page[self.top:self.bottom + 1] = region

    def _scroll_down(self, n):
        region = self.page[self.top:self.bottom + 1]
        n = min(n, len(region))
        region = [self._blank_row() for _ in range(n)] + region[:len(region) - n]
        self.page[self.top:self.bottom + 1] = region

    def _insert_lines(self, n):
        if not self.top <= self.row <= self.bottom:
            return
        region = self.page[self.row:self.bottom + 1]
        n = min(n, len(region))
        region = [self._blank_row() for _ in range(n)] + region[:len(region) - n]
        self.page[self.row:self.bottom + 1] = region
        self.column = 0
        self.wrap_pending = False

    def _delete_lines(self, n):
        if not self.top <= self.row <= self.bottom:
            return
        region = self.page[self.row:self.bottom + 1]
        n = min(n, len(region))
        region = region[n:] + [self._blank_row() for _ in range(n)]
        self.page[self.row:self.bottom + 1] = region
        self.column = 0
        self.wrap_pending = False

    def _erase_display(self, mode):
        if mode == 0:
            self._erase_line(0)
            for r in range(self.row + 1, self.rows):
                self.page[r] = self._blank_row()
        elif mode == 1:
            self._erase_line(1)
            for r in range(0, self.row):
                self.page[r] = self._blank_row()
        elif mode == 2:
            self.page[:] = self._blank_page()
        self.wrap_pending = False

    def _erase_line(self, mode):
        row = self.page[self.row]
        c = self.column
        if mode == 0:
            row[c:] = [" "] * (self.columns - c)
        elif mode == 1:
            row[:c + 1] = [" "] * (c + 1)
        elif mode == 2:
            row[:] = [" "] * self.columns
        self.wrap_pending = False
