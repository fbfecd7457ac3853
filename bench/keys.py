"""Keys as xterm sends them (normal cursor keys)."""

ESC = b"\x1b"
ENTER = b"\r"
PAGE_DOWN = b"\x1b[6~"
BACKSPACE = b"\x7f"
SHIFT_F4 = b"\x1b[1;2S"
ALT_F4 = b"\x1b[1;3S"


def ctrl(letter, modify_other_keys=0):
    """Ctrl+letter as xterm sends it: the control character, or with
    modifyOtherKeys at level 2 (which the program may ask for) CSI 27;5;code~."""
    if modify_other_keys >= 2:
        return b"\x1b[27;5;%d~" % ord(letter.lower())
    return bytes([ord(letter.upper()) & 0x1F])
