#include "shell/starter_entries.h"

#include <cstdint>
#include <initializer_list>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "shell/utilities_menu.h"

namespace {

struct Starter {
  const char* name;
  const char* command;
  const char* help;
  uint32_t flags;
  bool needsDisplay;
};

// BibTeX and MakeIndex work in the document's directory and report what
// they did, so the launcher waits for a key before the editor returns.
// "./" before the base name: a document named "-x.tex" is no option.
const Starter kStarters[] = {
    {"&BibTeX", "bibtex ./%b", "Run BibTeX on the citations of the document",
     USER_CHECK_PROJECT | USER_REQUEST_RETURN, false},
    {"&MakeIndex", "makeindex ./%b", "Sort the index entries of the document with MakeIndex",
     USER_CHECK_PROJECT | USER_REQUEST_RETURN, false},
    {"p&dfLaTeX", "pdflatex %(tex) %/%b.%e", "Typeset the document as PDF with pdfLaTeX",
     USER_CHECK_PROJECT, false},
    {"&Show PDF", "xdg-open %p%b.pdf", "Open the PDF of the document in the desktop's viewer", 0,
     true},
    {"DVI as Te&xt", "dvi2tty %p%b.dvi | ${PAGER:-less}",
     "Read the DVI file of the document as text in the terminal", 0, false},
};

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = DosGetEnv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

bool StoreIsEmpty() {
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (VarLength(id)) return false;
  }
  return true;
}

void OfferStarterEntries() {
  bool display = HasDisplay();
  int k = 0;
  for (const Starter& s : kStarters) {
    if (s.needsDisplay && !display) continue;
    int base = k++ * kUserEntryStride;
    VarSetString(kVarUserEntryTemplate + base, s.command);
    VarSetString(kVarUserEntryStatus + base, s.help);
    VarSetString(kVarUserEntryName + base, s.name);
    VarSetLong(kVarUserEntryFlags + base, s.flags);
  }
}
