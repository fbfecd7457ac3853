#include "editor/reformat.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/heap.h"
#include "editor/current_line.h"
#include "editor/insert_text.h"
#include "editor/split_line.h"
#include "editor/tex_comment.h"
#include "editor/view.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "ui/msgbox.h"

namespace {

// A paragraph is joined into one stream before it is broken again: 16 MiB
// of it take a few seconds.
constexpr uint32_t kParagraphLimit = 16u << 20;
// The right margin when word wrap is off: an 80-column line.
constexpr uint16_t kDefaultWrapColumn = 79;

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

// In the word stream: a line of the result ends here, and word wrap stops
// here until then (a comment goes on to the end of its line). Neither is
// ever a word's byte: control bytes stand for characters of the text.
constexpr char kBreak = '\n';
constexpr char kNoWrap = '\t';

// The words of lines first..last, each followed by one blank, the last
// one by the terminator instead. A comment keeps what it holds and takes
// nothing more: after the word where it begins word wrap stops, and the
// line's end stays a line end; a line that is all comment starts a line of
// its own too. stream holds the lines' lengths and four bytes a line.
void CollectWords(uint32_t first, uint32_t last, char* stream) {
  size_t out = 0;
  bool inComment = false;
  TextLine lineText;
  for (uint32_t line = first; line <= last; ++line) {
    GetLine(static_cast<uint32_t>(line), &lineText);
    const std::string bytes = TextBytes(lineText);
    const char* text = bytes.c_str();
    const char* comment = inComment ? nullptr : CommentStart(text);
    const char* start = text + std::strspn(text, " \t");
    if (comment == start && out > 0 && stream[out - 1] == ' ') stream[out - 1] = kBreak;
    for (const char* p = text; *p;) {
      if (*p == ' ' || *p == '\t') {
        ++p;
        continue;
      }
      while (*p && *p != ' ' && *p != '\t') stream[out++] = *p++;
      if (comment && comment < p) {
        stream[out++] = kNoWrap;
        comment = nullptr;
        inComment = true;
      }
      stream[out++] = ' ';
    }
    if (inComment) {
      if (out > 0 && stream[out - 1] == ' ') stream[out - 1] = kBreak;
      inComment = false;
    }
  }
  if (out > 0) --out;
  stream[out] = '\0';
}

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// How a line stands to the paragraphs around it.
enum class LineRole { TEXT, START, BOUNDARY };

LineRole RoleOf(uint32_t line, int* indent) {
  TextLine lineText;
  GetLine(line, &lineText);
  const std::string bytes = TextBytes(lineText);
  const char* text = bytes.c_str();
  const char* p = text;
  while (Blank(*p)) ++p;
  *indent = static_cast<int>(p - text);
  // Blank lines, comments and environment lines are nobody's words.
  if (!*p || *p == '%' || StartsWith(p, "\\begin") || StartsWith(p, "\\end"))
    return LineRole::BOUNDARY;
  if (StartsWith(p, "\\item")) return LineRole::START;
  return LineRole::TEXT;
}

// The paragraph around line: from the line after a boundary (or an \item
// line) to the line before the next boundary or \item line, and the indent
// of its first line. False when line itself is a boundary.
bool FindParagraph(uint32_t line, uint32_t* first, uint32_t* last, int* indent) {
  int unused;
  LineRole role = RoleOf(line, indent);
  if (role == LineRole::BOUNDARY) return false;
  *first = line;
  while (role != LineRole::START && *first > 0) {
    int above;
    LineRole roleAbove = RoleOf(*first - 1, &above);
    if (roleAbove == LineRole::BOUNDARY) break;
    --*first;
    *indent = above;
    role = roleAbove;
  }
  *last = line;
  while (*last < Arena.lastLine && RoleOf(*last + 1, &unused) == LineRole::TEXT) ++*last;
  return true;
}

// The display is raised again on every way out.
class DisplayHold {
 public:
  DisplayHold() { --DisplayEnable; }
  ~DisplayHold() { ++DisplayEnable; }
  DisplayHold(const DisplayHold&) = delete;
  DisplayHold& operator=(const DisplayHold&) = delete;
};

}  // namespace

int ReformatParagraph(KeyCode, int) {
  DisplayHold hold;
  if (!StoreCurrentLine()) return 0;
  uint32_t first, last;
  int indent = static_cast<int>(View.cursorColumn);
  if (BufferFlags & BUF_MARK_ACTIVE) {
    first = std::min(View.cursorLine, View.markLine);
    last = std::max(View.cursorLine, View.markLine);
    // A region that ends in column 0 of a line holds nothing of that line.
    bool cursorEnds = View.cursorLine > View.markLine ||
                      (View.cursorLine == View.markLine && View.cursorColumn >= View.markColumn);
    uint32_t endColumn = cursorEnds ? View.cursorColumn : View.markColumn;
    if (last > first && endColumn == 0) --last;
  } else if (!FindParagraph(View.cursorLine, &first, &last, &indent)) {
    ErrorBox(HELP_INVARG, "Invalid Argument");
    return 0;
  }
  const uint16_t setWrapColumn = View.wrapColumn;
  const uint16_t wrapColumn = setWrapColumn ? setWrapColumn : kDefaultWrapColumn;
  ViewPosition saved = View;
  uint16_t flags = BufferFlags;

  uint64_t size = 0;
  TextLine text;
  for (uint32_t line = first; line <= last && size < kParagraphLimit; ++line) {
    GetLine(static_cast<uint32_t>(line), &text);
    size += TextBytes(text).size() + 2u;
  }
  if (size >= kParagraphLimit) {
    ErrorBox(HELP_PARTOOLARGE, "Your paragraph is too large, sorry");
    return 0;
  }
  // Room for the breaks and the word-wrap stops of comments too.
  char* stream = static_cast<char*>(MemAlloc(size + 2u * (last - first + 1u)));
  if (!stream) return 0;
  CollectWords(first, last, stream);
  if (indent >= wrapColumn) {
    ErrorBox(HELP_PARERROR1, "The cursor should be left\nof what the wordwrap value is");
    MemFree(stream);
    RedrawAll = 1;
    return 1;
  }

  DeleteLines(first, static_cast<uint32_t>(last - first));
  LineBuffer.assign(static_cast<size_t>(indent), ' ');
  View.cursorLine = first;
  View.cursorColumn = static_cast<uint32_t>(indent);
  BufferFlags = static_cast<uint16_t>((BufferFlags | BUF_AUTO_INDENT | BUF_LINE_DIRTY) &
                                      ~(BUF_OVERWRITE | BUF_MARK_ACTIVE));
  View.wrapColumn = wrapColumn;
  for (const char* p = stream; *p; ++p) {
    bool typed = true;
    if (*p == kNoWrap) {
      View.wrapColumn = 0;
    } else if (*p == kBreak) {
      View.wrapColumn = wrapColumn;
      typed = SplitLine(0, 1);
    } else {
      size_t n = CharacterBytes(p);
      typed = InsertString(std::string_view(p, n));
      p += n - 1;
    }
    if (!typed) break;
  }
  View.wrapColumn = setWrapColumn;

  BufferFlags = static_cast<uint16_t>((flags | BUF_MODIFIED | BUF_LINE_DIRTY) & ~BUF_MARK_ACTIVE);
  View.markColumn = saved.markColumn;
  View.markLine = saved.markLine;
  GotoPosition(saved.leftColumn, saved.topLine, saved.cursorColumn, saved.cursorLine);
  MemFree(stream);
  RedrawAll = 1;
  return 1;
}
