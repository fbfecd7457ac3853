// How a latexmk that failed ended, in the words of the status line.
#pragma once

#include <string>

// latexmk stops after its last allowed run even when LaTeX still asks for
// another one (the final log says "Rerun to get ..." or "Label(s) may have
// changed"): then it gave up, which the line says; otherwise the code.
std::string LatexmkFailure(int code, const std::string& logPath);
