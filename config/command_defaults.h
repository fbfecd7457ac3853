// The command templates a new user starts with: TeX Live's programs, run
// through the shipped map file's sections.
#pragma once

constexpr int kVarTexCommand = 90;
constexpr int kVarPreviewCommand = 85;
constexpr int kVarPrintCommand = 181;
constexpr int kVarPostscriptCommand = 102;

constexpr const char* kDefaultTexCommand = "latex %(tex) %/%b.%e";
// xdvi where a graphical display exists, else the text of the pages in the
// terminal, through the pager.
constexpr const char* kDefaultPreviewCommand =
    "if [ -n \"$DISPLAY$WAYLAND_DISPLAY\" ]; then xdvi %(preview) %p%b.dvi; "
    "else dvi2tty %(ttyview) %p%b.dvi | ${PAGER:-less}; fi";
// The sections after the file name send the output "prn" to lp.
constexpr const char* kDefaultPrintCommand = "dvilj4 %(print) %p%b.dvi %(lp)";
constexpr const char* kDefaultPostscriptCommand = "dvips %(postscript) %p%b.dvi %(pslp)";

// Build: latexmk runs LaTeX, BibTeX and MakeIndex until the document
// settles; the map's "build" section turns the TeX options into its switches.
constexpr const char* kDefaultBuildCommand = "latexmk %(build) %/%b.%e";

// The template in the store for id, or its default when the slot is empty
// (null for an id without a default).
const char* CommandTemplate(int id);
