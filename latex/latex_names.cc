/*
 * Sorts command and environment names into kinds by fixed lists. TakesNames looks for telling
 * substrings before its list, while the three environment tests drop a final '*' and then compare
 * whole names. Comparison is case-sensitive, which is why "verbatim" and "Verbatim" are both
 * listed. The entries carry no backslash, so names must come without one.
 */
#include "latex/latex_names.h"

namespace {

std::string_view Unstarred(std::string_view env) {
  // Drops one star at most, and only from the view: the characters stay the caller's and must
  // outlive the result.
  if (!env.empty() && env.back() == '*') env.remove_suffix(1);
  return env;
}

}  // namespace

bool TakesNames(std::string_view name) {
  // Covers \citep, \nocite and \parencite without listing them; a document's own command with
  // "cite" in its name counts too.
  if (name.find("cite") != std::string_view::npos) return true;
  // Takes in \eqref, \pageref and \autoref. \refname is left out because it holds the heading of
  // the reference list, which is read as words.
  if (name.find("ref") != std::string_view::npos && name != "refname") return true;
  // No star is dropped here, unlike for environments: a name of letters cut by CommandNameAt ends
  // before one.
  return OneOf(name, {"label",
                      "input",
                      "include",
                      "includeonly",
                      "subfile",
                      "import",
                      "subimport",
                      "includegraphics",
                      "usepackage",
                      "RequirePackage",
                      "documentclass",
                      "bibliography",
                      "bibliographystyle",
                      "addbibresource",
                      "newcommand",
                      "renewcommand",
                      "providecommand",
                      "DeclareRobustCommand",
                      "DeclareMathOperator",
                      "def",
                      "newenvironment",
                      "renewenvironment",
                      "newtheorem",
                      "setlength",
                      "addtolength",
                      "setcounter",
                      "addtocounter",
                      "newcounter",
                      "newlength",
                      "value",
                      "arabic",
                      "roman",
                      "Roman",
                      "alph",
                      "Alph",
                      "vspace",
                      "hspace",
                      "url",
                      "graphicspath",
                      "pagestyle",
                      "thispagestyle",
                      "pagenumbering",
                      "hypersetup",
                      "geometry",
                      "linespread",
                      "color",
                      "definecolor",
                      "index",
                      "glossary",
                      "bibitem",
                      "lstinputlisting"});
}

bool IsMathEnvironment(std::string_view env) {
  // "align*" matches as "align"; "aligned" does not, since the whole name must be equal.
  return OneOf(Unstarred(env), {"equation", "align", "gather", "multline", "eqnarray",
                                "displaymath", "math", "flalign", "alignat", "dmath"});
}

bool IsVerbatimEnvironment(std::string_view env) {
  return OneOf(Unstarred(env),
               {"verbatim", "Verbatim", "lstlisting", "minted", "comment", "alltt"});
}

bool IsFloatEnvironment(std::string_view env) {
  // The two-column forms "figure*" and "table*" match through the dropped star.
  return OneOf(Unstarred(env), {"figure", "table", "wrapfigure", "wraptable", "sidewaysfigure",
                                "sidewaystable", "subfigure", "subtable"});
}
