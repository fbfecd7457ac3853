#include "shell/starter_entries.h"

#include <cstdint>

#include "core/varstore.h"
#include "shell/utilities_menu.h"

namespace {

struct Starter {
  const char* name;
  const char* command;
  const char* help;
  uint32_t flags;
};

// BibTeX and MakeIndex work in the document's directory and report what
// they did, so the launcher waits for a key before the editor returns.
// "./" before the base name: a document named "-x.tex" is no option.
const Starter kStarters[] = {
    {"&BibTeX", "bibtex ./%b", "Run BibTeX on the citations of the document",
     USER_CHECK_PROJECT | USER_REQUEST_RETURN},
    {"&MakeIndex", "makeindex ./%b", "Sort the index entries of the document with MakeIndex",
     USER_CHECK_PROJECT | USER_REQUEST_RETURN},
    {"DVI as Te&xt", "dvi2tty %p%b.dvi | ${PAGER:-less}",
     "Read the DVI file of the document as text in the terminal", 0},
};

}  // namespace

bool StoreIsEmpty() {
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (VarLength(id)) return false;
  }
  return true;
}

void OfferStarterEntries() {
  int k = 0;
  for (const Starter& s : kStarters) {
    int base = k++ * kUserEntryStride;
    VarSetString(kVarUserEntryTemplate + base, s.command);
    VarSetString(kVarUserEntryStatus + base, s.help);
    VarSetString(kVarUserEntryName + base, s.name);
    VarSetLong(kVarUserEntryFlags + base, s.flags);
  }
}
