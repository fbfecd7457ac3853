// The help sources: readable text files that the help compiler turns into
// the help database. A file holds topics:
//
//   @topic NAME            the name callers and links use (no blanks)
//   @alias OTHER           more names for the same topic (any number)
//   @title Goto Line       what the viewer's title shows after "Help:"
//   text...
//
// Text lines are joined into paragraphs and wrapped at the viewer's 59
// columns; an empty line separates paragraphs (and shows as one), a line
// that starts with a blank is kept as it stands (examples, tables), and a
// line that starts with "- " begins a bulleted paragraph. Markup: @b bold,
// @i italic, @r plain text again (each until the paragraph's end), @[NAME]
// a button leading to topic NAME, @[NAME|text] one that shows text, @@ an @.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct HelpSourceTopic {
  std::string name;
  std::vector<std::string> aliases;
  std::string title;
  std::vector<std::string> body;  // the source lines, UTF-8
  std::vector<int> bodyLines;     // their line numbers
  std::string file;
  int line = 0;  // of the @topic line
};

// Appends the topics of one source text. False with "file:line: what" in
// error for a malformed file.
bool HelpParseSource(std::string_view text, const std::string& file,
                     std::vector<HelpSourceTopic>& topics, std::string& error);

// A topic as the database holds it: the title record's text (without its
// NUL) and the lines with their markup bytes, links resolved to indices.
struct HelpCompiledTopic {
  std::string name;
  std::string title;
  std::vector<std::string> lines;
};

struct HelpCompiled {
  std::vector<HelpCompiledTopic> topics;             // database order, DEFAULT first
  std::vector<std::pair<std::string, int>> aliases;  // index entries after the topics
};

// Lays every topic out and resolves its links. Checks that names are
// unique, that every link leads to a topic, that every topic can be
// reached from DEFAULT, and that every name of required exists.
bool HelpCompile(const std::vector<HelpSourceTopic>& sources,
                 const std::vector<std::string>& required, HelpCompiled& out, std::string& error);

// The decoded text of a topic: the title record, then one record per line.
std::string HelpRecords(const HelpCompiledTopic& topic);
