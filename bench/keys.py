"""Keys as xterm sends them (normal cursor keys, no modifyOtherKeys)."""

ESC = b"\x1b"
ENTER = b"\r"
PAGE_DOWN = b"\x1b[6~"
SHIFT_F4 = b"\x1b[1;2S"
ALT_F4 = b"\x1b[1;3S"


def ctrl(letter):
    """Ctrl+letter as its control character."""
    return bytes([ord(letter.upper()) & 0x1F])
