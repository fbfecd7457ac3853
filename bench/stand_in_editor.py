#!/usr/bin/env python3
"""A stand-in with Penwright's screen and keys, for the harness's self-test.

It is not an editor anyone should use: it shows what the benchmark expects
of Penwright (menu bar on row 0, text on rows 1 to 23, the status text on the
bottom row; PgDn by 20 lines; Ctrl+G opens "Goto Line"; typing and Return;
Alt+F4 with the question "Discard the changes to ...?" when modified; Shift+F4
saves and leaves) so that the Penwright side of every scenario can be run
end to end before the editor has those features. It asks for the device
attributes at start, as Penwright does, and waits for the answer.

Usage: stand_in_editor.py FILE
"""

import os
import select
import sys
import termios
import time
import tty

ROWS, COLUMNS = 25, 80
TEXT_ROWS = ROWS - 2
STATUS = "%c%s cursor=(%03d,%05d) length=%05d   mark=(%03d,%05d)"


class StandIn:
    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            self.lines = f.read().decode("ascii").split("\n")
        if self.lines[-1] == "":
            self.lines.pop()
        self.top = 0
        self.line = 0
        self.column = 0
        self.modified = False
        self.dialog = None      # (title, rows) of an open box
        self.goto_text = None   # the Goto Line field, replace flag
        self.replace = False

    # ----- screen -----

    def draw(self):
        rows = [" File  Utilities  Edit  Options  Miscellaneous  Help".ljust(COLUMNS)]
        for r in range(TEXT_ROWS):
            i = self.top + r
            rows.append((self.lines[i] if i < len(self.lines) else "")[:COLUMNS].ljust(COLUMNS))
        # Lines and columns counted from 1, as the editor shows them.
        status = STATUS % ("*" if self.modified else " ", self.path, self.column + 1, self.line + 1,
                           len(self.lines), 1, 1)
        rows.append(status[:COLUMNS].ljust(COLUMNS))
        cursor = (self.line - self.top + 1, self.column)
        if self.dialog:
            title, body = self.dialog
            width = max(len(t) for t in body + [title]) + 4
            x = (COLUMNS - width) // 2
            y = 8
            box = ["+" + title.center(width - 2, "-") + "+"]
            box += ["|" + t.center(width - 2) + "|" for t in body]
            box.append("+" + "-" * (width - 2) + "+")
            for n, t in enumerate(box):
                row = rows[y + n]
                rows[y + n] = row[:x] + t + row[x + len(t):]
            cursor = (y + 1, x + 2)
        out = ["\x1b[H"]
        for n, row in enumerate(rows):
            out.append("\x1b[%d;1H%s" % (n + 1, row))
        out.append("\x1b[%d;%dH" % (cursor[0] + 1, cursor[1] + 1))
        os.write(1, "".join(out).encode())

    # ----- commands -----

    def page_down(self):
        page = TEXT_ROWS - 3
        last = len(self.lines) - 1
        if self.line >= last:
            return
        if TEXT_ROWS <= last:
            self.top = min(self.top + page, last - TEXT_ROWS + 1)
        self.line = min(self.line + page, last)

    def goto(self, line):
        line = max(0, min(line, len(self.lines) - 1))
        if line - TEXT_ROWS + 1 > self.top or self.top > line:
            self.top = max(line - TEXT_ROWS // 2, 0)
        self.line = line

    def insert(self, ch):
        text = self.lines[self.line].ljust(self.column)
        self.lines[self.line] = text[:self.column] + ch + text[self.column:]
        self.column += 1
        self.modified = True

    def rub_out(self):
        if self.column == 0:
            return
        text = self.lines[self.line]
        self.lines[self.line] = text[:self.column - 1] + text[self.column:]
        self.column -= 1
        self.modified = True

    def split(self):
        text = self.lines[self.line]
        self.lines[self.line] = text[:self.column].rstrip()
        self.lines.insert(self.line + 1, text[self.column:])
        self.line += 1
        self.column = 0
        if self.line >= self.top + TEXT_ROWS:
            self.top += 1
        self.modified = True

    def save(self):
        with open(self.path, "wb") as f:
            f.write(("\n".join(self.lines) + "\n").encode("ascii"))

    # ----- keys -----

    def key(self, k):
        """Returns False when the program ends."""
        if self.goto_text is not None:
            if k.isdigit():
                self.goto_text = k if self.replace else self.goto_text + k
                self.replace = False
            elif k == "\r":
                self.dialog = None
                target, self.goto_text = int(self.goto_text or "1"), None
                self.goto(target - 1)
                return True
            self.dialog = ("Goto Line", ["Goto line: %-6s" % self.goto_text, "OK  Cancel  Help"])
            return True
        if self.dialog:  # the exit question: No is the default, y is Yes
            if k in ("y", "Y"):
                return False
            if k in ("\r", "n", "N", "\x1b"):
                self.dialog = None
            return True
        if k == "\x1b[6~":
            self.page_down()
        elif k in ("\x07", "\x1b[27;5;103~"):
            self.goto_text = str(self.line + 1)
            self.replace = True
            self.dialog = ("Goto Line", ["Goto line: %-6s" % self.goto_text, "OK  Cancel  Help"])
        elif k == "\x1b[1;3S":
            if not self.modified:
                return False
            self.dialog = ("Warning", ["Discard the changes to '%s'?" % self.path, "",
                                       "Yes   No   Help"])
        elif k == "\x1b[1;2S":
            self.save()
            return False
        elif k == "\r":
            self.split()
        elif k == "\x7f":
            self.rub_out()
        elif len(k) == 1 and " " <= k <= "~":
            self.insert(k)
        return True


def read_keys(buffer):
    keys = []
    while buffer:
        if buffer.startswith("\x1b["):
            end = 2
            while end < len(buffer) and not ("\x40" <= buffer[end] <= "\x7e"):
                end += 1
            if end == len(buffer):
                break
            keys.append(buffer[:end + 1])
            buffer = buffer[end + 1:]
        else:
            keys.append(buffer[0])
            buffer = buffer[1:]
    return keys, buffer


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: stand_in_editor.py FILE")
    editor = StandIn(sys.argv[1])
    fd = 0
    saved = termios.tcgetattr(fd)
    tty.setraw(fd)
    pending = ""
    try:
        os.write(1, b"\x1b[?1049h\x1b[?7l\x1b[?u\x1b[c\x1b[>4;2m")
        deadline = time.monotonic() + 0.5
        answer = ""
        while "c" not in answer and time.monotonic() < deadline:
            if select.select([fd], [], [], deadline - time.monotonic())[0]:
                answer += os.read(fd, 1024).decode()
        editor.draw()
        running = True
        while running:
            if not select.select([fd], [], [], 1.0)[0]:
                continue  # idle: nothing to do, nothing to draw
            data = os.read(fd, 4096).decode()
            if not data:
                break
            keys, pending = read_keys(pending + data)
            for k in keys:
                running = editor.key(k)
                if not running:
                    break
            if running:
                editor.draw()
    finally:
        os.write(1, b"\x1b[?7h\x1b[?1049l")
        termios.tcsetattr(fd, termios.TCSAFLUSH, saved)


if __name__ == "__main__":
    main()
