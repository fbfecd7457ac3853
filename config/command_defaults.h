// The command templates a new user starts with: TeX Live's programs, run
// through the shipped map file's sections.
#pragma once


constexpr const char* kDefaultTexCommand = "latex %(tex) %/%b.%e";
// xdvi where a graphical display exists, else the text of the pages in the
// terminal, through the pager.
constexpr const char* kDefaultPreviewCommand =
    "if [ -n \"$DISPLAY$WAYLAND_DISPLAY\" ]; then xdvi %(preview) %p%b.dvi; "
    "else dvi2tty %(ttyview) %p%b.dvi | ${PAGER:-less}; fi";
// The sections after the file name send the output "prn" to lp.
constexpr const char* kDefaultPrintCommand = "dvilj4 %(print) %p%b.dvi %(lp)";
constexpr const char* kDefaultPostscriptCommand = "dvips %(postscript) %p%b.dvi %(pslp)";

// The template in the store for id, or its default when the slot is empty
// (null for an id without a default).
const char* CommandTemplate(int id);
