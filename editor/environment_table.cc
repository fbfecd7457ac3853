/*
 * Turns a typed character into the environment to insert: its name and the texts that go with it.
 * The columns to go back put the cursor where typing continues, so "(,)" with 2 ends between the
 * parenthesis and the comma, and "{}" with 1 between the braces. The search takes the first match,
 * so a second entry with the same key would never be found.
 */
#include "editor/environment_table.h"

// Searched in order; there is no entry for j.
const EnvironmentEntry EnvironmentTable[kEnvironmentCount] = {
    {'a', "array", nullptr, 0, nullptr, 0},
    {'b', "abstract", nullptr, 0, nullptr, 0},
    {'c', "center", nullptr, 0, nullptr, 0},
    {'d', "description", nullptr, 0, "\\item[]", 1},
    {'e', "enumerate", nullptr, 0, "\\item ", 0},
    {'f', "figure", nullptr, 0, "\\caption{}", 1},
    {'g', "flushright", nullptr, 0, nullptr, 0},
    {'h', "flushleft", nullptr, 0, nullptr, 0},
    {'i', "itemize", nullptr, 0, "\\item ", 0},
    {'k', "fussy", nullptr, 0, nullptr, 0},
    {'l', "list", nullptr, 0, nullptr, 0},
    {'m', "math", nullptr, 0, nullptr, 0},
    {'n', "minipage", nullptr, 0, nullptr, 0},
    {'o', "document", nullptr, 0, "\\section{}", 1},
    {'p', "picture", "(,)", 2, "\\put(,){}", 4},
    {'q', "quote", nullptr, 0, nullptr, 0},
    {'r', "abstract", nullptr, 0, nullptr, 0},
    {'s', "sloppypar", nullptr, 0, nullptr, 0},
    {'t', "tabular", "{}", 1, nullptr, 0},
    {'u', "letter", nullptr, 0, nullptr, 0},
    {'v', "verbatim", nullptr, 0, nullptr, 0},
    {'w', "equation", nullptr, 0, nullptr, 0},
    {'x', "appendix", nullptr, 0, "\\section{}", 1},
    {'y', "displaymath", nullptr, 0, nullptr, 0},
    {'z', "eqnarray", nullptr, 0, nullptr, 0},
    {'1', "quotation", nullptr, 0, nullptr, 0},
    {'2', "samepage", nullptr, 0, nullptr, 0},
    {'3', "tabbing", nullptr, 0, nullptr, 0},
    {'4', "table", nullptr, 0, nullptr, 0},
    {'5', "thebibliography", nullptr, 0, "\\bibitem{}", 1},
    {'6', "theindex", nullptr, 0, "\\item ", 0},
    {'7', "titlepage", nullptr, 0, nullptr, 0},
    {'8', "trivlist", nullptr, 0, nullptr, 0},
    {'9', "verse", nullptr, 0, nullptr, 0},
};

const EnvironmentEntry* EnvironmentForKey(int ch) {
  for (const EnvironmentEntry& entry : EnvironmentTable) {
    // A key code with a low byte of 0 finds nothing. The test also passes over zeroed entries,
    // which a list shorter than kEnvironmentCount would leave with a null name.
    if (ch != 0 && entry.key == ch) return &entry;
  }
  return nullptr;
}
