// The command templates a new user starts with: TeX Live's programs, run
// through the shipped map file's sections.
#pragma once

constexpr const char* kDefaultTexCommand = "latex %(tex) %/%b.%e";
// pw-view (beside pw.map) shows the PDF or DVI ("%(out)") at the cursor's
// place: in a viewer where a graphical display exists, else the text of the
// page in the terminal, through the pager. The xdvi options come before
// "--", dvi2tty's after it.
constexpr const char* kDefaultPreviewCommand =
    "%hpw-view %p%b.%(out) %l %c %i %(preview)-- %(ttyview)";
// The sections name the program for the output (dvilj4 or lp, dvips or
// pdftops); those after the file name send the output "prn" to lp.
constexpr const char* kDefaultPrintCommand = "%(printprogram) %p%b.%(out) %(printend)";
constexpr const char* kDefaultPostscriptCommand = "%(psprogram) %p%b.%(out) %(psend)";

// Build: latexmk runs LaTeX, BibTeX and MakeIndex until the document
// settles; the map's "build" section turns the TeX options into its switches.
constexpr const char* kDefaultBuildCommand = "latexmk %(build) %/%b.%e";

// The template in the store for id, or its default when the slot is empty
// (null for an id without a default).
const char* CommandTemplate(int id);
