"""The editors under test: how each is started, where its text window is,
how it shows that a file is loaded, and the keys of each action the
scenarios need, with the waits that prove each step happened.

Lines are counted from 0 here; Penwright's status line and Goto Line, and
vim's and nano's command lines, count them from 1.
"""

import os
import re
import struct

import keys
from screen_match import Layout

STEP_TIMEOUT = 10.0


class Editor:
    name = ""
    is_penwright = False
    # Shows UTF-8 text as characters (rather than its bytes one a cell).
    shows_utf8 = True

    def __init__(self, program):
        self.program = program

    def command(self, path, line=None):
        raise NotImplementedError

    def layout(self, rows):
        raise NotImplementedError

    def loaded(self, screen, doc):
        """The screen says that the whole file was read."""
        raise NotImplementedError

    def at_line(self, screen, line):
        """Extra proof (beyond the window) that the cursor is on line."""
        return True

    def prepare(self, env):
        """Sets up what the editor reads at start in the run's fresh HOME
        and XDG_CONFIG_HOME (env), before it is started."""

    def goto(self, session, line):
        """Moves the cursor to line after the start; None when the command
        line did it already."""

    def begin_insert(self, session):
        pass

    def find(self, session, text):
        """Moves the cursor to the next place of text (on it)."""
        raise NotImplementedError

    def modified_shown(self, screen, doc, added_lines):
        """The screen says the buffer is modified (after typing)."""
        return True

    def quit_clean(self, session):
        raise NotImplementedError

    def quit_discard(self, session):
        raise NotImplementedError

    def save_and_exit(self, session):
        """Starts saving and leaving; returns the time the last key was sent."""
        raise NotImplementedError


class Vim(Editor):
    name = "vim"

    def command(self, path, line=None):
        argv = [self.program, "-u", "NONE", "-N"]
        if line is not None:
            argv.append("+%d" % (line + 1))
        return argv + [path]

    def layout(self, rows):
        return Layout(first_row=0, rows=rows - 1, wrap=True, end_fill="~")

    def loaded(self, screen, doc):
        pattern = '"[^"]*" %dL, %dB' % (len(doc.lines), len(doc.data))
        return re.search(pattern, screen.line(screen.rows - 1)) is not None

    def begin_insert(self, session):
        session.send("i")
        session.wait_for(lambda s: "-- INSERT --" in s.line(s.rows - 1), STEP_TIMEOUT,
                         "vim's insert mode")

    def find(self, session, text):
        session.send("/" + text)
        session.wait_for(lambda s: s.line(s.rows - 1).startswith("/" + text), STEP_TIMEOUT,
                         "vim's search line /%s" % text)
        session.send("\r")

    def quit_clean(self, session):
        session.send(":q\r")

    def quit_discard(self, session):
        # ESC followed at once by ':' is no key code, so vim takes the ESC
        # without waiting for more.
        session.send("\x1b:q!")
        session.wait_for(lambda s: s.line(s.rows - 1).startswith(":q!"), STEP_TIMEOUT,
                         "vim's command line :q!")
        session.send("\r")

    def save_and_exit(self, session):
        session.send("\x1b:wq")
        session.wait_for(lambda s: s.line(s.rows - 1).startswith(":wq"), STEP_TIMEOUT,
                         "vim's command line :wq")
        return session.send("\r")


class VimSyntax(Vim):
    """vim with its own TeX and BibTeX syntax colours (and the file type
    detection that picks them)."""
    name = "vim-syntax"

    def command(self, path, line=None):
        argv = Vim.command(self, path, line)
        return argv[:4] + ["--cmd", "syntax on"] + argv[4:]


class VimNowrap(Vim):
    """vim with long lines cut at the window's edge ('nowrap'): the window
    scrolls sideways, as Penwright's does."""
    name = "vim-nowrap"

    def command(self, path, line=None):
        argv = Vim.command(self, path, line)
        return argv[:4] + ["--cmd", "set nowrap"] + argv[4:]

    def layout(self, rows):
        return Layout(first_row=0, rows=rows - 1, end_fill="~")


class Nano(Editor):
    name = "nano"

    def command(self, path, line=None):
        argv = [self.program, "--ignorercfiles"]
        if line is not None:
            argv.append("+%d" % (line + 1))
        return argv + [path]

    def layout(self, rows):
        # Title bar, then the text, then the status bar and two help lines.
        return Layout(first_row=1, rows=rows - 4)

    def loaded(self, screen, doc):
        return ("Read %d lines" % len(doc.lines)) in screen.line(screen.rows - 3)

    def modified_shown(self, screen, doc, added_lines):
        return "Modified" in screen.line(0)

    def quit_clean(self, session):
        session.send(keys.ctrl("x", session.screen.modify_other_keys))

    def quit_discard(self, session):
        session.send(keys.ctrl("x", session.screen.modify_other_keys))
        session.wait_text("Save modified buffer?", STEP_TIMEOUT)
        session.send("n")

    def save_and_exit(self, session):
        session.send(keys.ctrl("x", session.screen.modify_other_keys))
        session.wait_text("Save modified buffer?", STEP_TIMEOUT)
        session.send("y")
        session.wait_text("File Name to Write", STEP_TIMEOUT)
        return session.send("\r")


# The status text on the bottom row: "*" or a blank, the buffer's name, then
# cursor=(column,line) length=lines   mark=(column,line), lines and columns
# counted from 1; numbers wider than their fields take blanks before the
# mark (and characters of the name). A file whose UTF-8 is shown byte by
# byte has a note there instead of the mark.
PW_STATUS = re.compile(r"^([ *])(.{1,27}) cursor=\((\d{3,}),(\d{5,})\) "
                       r"length=(\d{5,}) {1,3}(?:mark=\((\d{3,}),(\d{5,})\)|UTF-8 shown raw)")


def penwright_status(screen):
    """(modified, name, column, line, length) from the status line, or None;
    column and line counted from 0."""
    m = PW_STATUS.match(screen.line(screen.rows - 1))
    if not m:
        return None
    return (m.group(1) == "*", m.group(2), int(m.group(3)) - 1, int(m.group(4)) - 1, int(m.group(5)))


def _fill_dialog(session, letter, prompt, text, dialog):
    """Opens a dialog with Ctrl+letter, types text into its field once the
    prompt shows, and confirms it with Enter."""
    session.send(keys.ctrl(letter, session.screen.modify_other_keys))
    session.wait_for(lambda s: s.contains(prompt), STEP_TIMEOUT, "%s (Ctrl+%s)" % (dialog, letter.upper()))
    session.send(text)
    session.wait_for(lambda s: s.contains(prompt) and s.contains(text), STEP_TIMEOUT,
                     "%s in the field of %s" % (text, dialog))
    session.send(keys.ENTER)


class Penwright(Editor):
    name = "penwright"
    is_penwright = True
    # Keeps a UTF-8 file byte for byte and shows each byte in a cell.
    shows_utf8 = False

    def command(self, path, line=None):
        # pw has no start-up line switch; goto() moves the cursor instead.
        return [self.program, path]

    def layout(self, rows):
        # Menu bar on row 0, text on rows 1 to rows - 2, status on the last.
        return Layout(first_row=1, rows=rows - 2)

    def loaded(self, screen, doc):
        status = penwright_status(screen)
        return status is not None and status[4] == len(doc.lines)

    def at_line(self, screen, line):
        status = penwright_status(screen)
        return status is not None and status[3] == line and status[2] == 0

    def goto(self, session, line):
        # Edit > Goto Line (Ctrl+G): the number field starts with the cursor
        # line; the first digit typed replaces it, Enter confirms.
        _fill_dialog(session, "g", "Goto line:", str(line + 1), "the Goto Line dialog")

    def find(self, session, text):
        # Search > Search (Ctrl+S): the string, then Enter (Down).
        _fill_dialog(session, "s", "Enter Search String", text, "the Search String dialog")

    def modified_shown(self, screen, doc, added_lines):
        status = penwright_status(screen)
        return status is not None and status[0] and status[4] == len(doc.lines) + added_lines

    def quit_clean(self, session):
        session.send(keys.ALT_F4)

    def quit_discard(self, session):
        session.send(keys.ALT_F4)
        session.wait_for(lambda s: s.contains("Discard the changes to"), STEP_TIMEOUT,
                         "the question 'Discard the changes to ...?' after Alt+F4")
        session.send("y")  # No is the default button; y answers Yes

    def save_and_exit(self, session):
        return session.send(keys.SHIFT_F4)


# The profile's slot for the editor options, and the bit that shows TeX and
# BibTeX source in the text colour alone.
VAR_EDITOR_OPTIONS = 95
OPT_PLAIN_SOURCE = 0x0001


def profile_record(var_id, data):
    return struct.pack("<HH", var_id, len(data)) + data


class PenwrightSourceColour(Penwright):
    """Penwright started with a profile whose only setting is Editor
    Settings' Color Source, on or off."""

    def __init__(self, program, colour):
        super().__init__(program)
        self.colour = colour
        self.name = "pw-colour" if colour else "pw-plain"

    def prepare(self, env):
        # Where the launcher looks for the profile in a fresh HOME.
        folder = os.path.join(env["XDG_CONFIG_HOME"], "penwright")
        os.makedirs(folder, mode=0o700, exist_ok=True)
        options = 0 if self.colour else OPT_PLAIN_SOURCE
        with open(os.path.join(folder, "pw.ini"), "wb") as f:
            f.write(b"lT0." + profile_record(VAR_EDITOR_OPTIONS, struct.pack("<H", options)))
