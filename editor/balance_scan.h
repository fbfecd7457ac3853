// Pairing of LaTeX groups backwards from the cursor: braces, brackets,
// parentheses, \begin and \end, and the math groups \[ \] and \( \).
//
// Beyond the plain pairing of characters, the scan reads the text as TeX
// does: nothing after an unescaped % on its line counts, and a character
// after an odd number of backslashes is escaped (\{ is no brace; \\[2pt]
// is a line break and a bracket group). \[ and \( open groups of their own.
#pragma once

#include <cstddef>
#include <cstdint>

// Kinds of group, the position of their tokens in the table of openers
// "{", "[", "(", "\begin", "\[", "\(" and closers "}", "]", ")", "\end",
// "\]", "\)".
enum : int {
  GROUP_NONE = 0,
  GROUP_BRACE = 1,
  GROUP_BRACKET = 2,
  GROUP_PARENTHESIS = 3,
  GROUP_ENVIRONMENT = 4,
  GROUP_DISPLAY_MATH = 5,
  GROUP_INLINE_MATH = 6,
};

// The text out of BalanceScan holds this many bytes.
constexpr size_t kGroupTextSize = 250;

// The text that closes the group which text (an opener or a closer of that
// kind) begins. For an environment: \begin{itemize} and \end{itemize} both
// give \end{itemize}; \begin{figure*}[t] gives \end{figure*}. The result is
// a static buffer that the next call rewrites.
const char* ClosingText(const char* text, int kind);

// Scans from the character left of the cursor towards the start of the
// text for the innermost group left open. Returns its kind, with the text
// from its opener to the end of that line in text (kGroupTextSize bytes)
// and the opener's line in line. Returns GROUP_NONE when there is none
// ("No unbalanced characters found.", also when Esc stops a long scan),
// when an opener meets the closer of another group ("(%d): Non matching
// levels: %-.*s") or when the cursor line cannot be stored. Shows
// "balancing..." and, every 50 lines, the line it has reached.
int BalanceScan(char* text, uint32_t& line);
