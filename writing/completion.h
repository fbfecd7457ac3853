// What completion offers at the cursor: the kind of name being typed (a
// label after \ref{, a key after \cite{, an environment after \begin{, a
// command after \, a file after \input{ ...) and the candidates that start
// with what is typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "writing/project_index.h"

enum class CompletionKind { NONE, LABEL, CITATION, ENVIRONMENT, END, COMMAND, TEX_FILE, GRAPHICS };

struct CompletionContext {
  CompletionKind kind = CompletionKind::NONE;
  int start = 0;        // column where the typed part starts
  std::string prefix;   // the typed part (up to the cursor)
  int end = 0;          // column after the rest of the name that follows the cursor
  bool closed = false;  // a '}' follows the cursor's name already
  std::string command;  // the command before the brace ("include", "input" ...)
};

// The context of the cursor at column of line (text columns as the editor
// shows them).
CompletionContext FindCompletionContext(std::string_view line, int column);

// The environment open at the cursor (the innermost \begin without its
// \end before line, column), or empty.
std::string OpenEnvironment(const std::vector<std::string>& lines, int line, int column);

struct Candidate {
  std::string text;
  std::string detail;  // shown beside the text
};

// Names the program knows of itself: the commands of its LaTeX reference
// (without backslash) and the environments of its table.
struct KnownNames {
  std::vector<std::string> commands;
  std::vector<std::string> environments;
};

// The candidates that start with the context's prefix (letter case aside),
// sorted, each name once. root is the project's root file.
std::vector<Candidate> CompletionCandidates(const CompletionContext& context, ProjectIndex* index,
                                            const std::string& root, const KnownNames& known);
// The text that replaces the typed part: the candidate, and the closing
// brace where one is missing.
std::string CompletionText(const CompletionContext& context, const Candidate& candidate);
