#include "shell/search.h"

#include <algorithm>
#include <cstring>

#include "config/profile_links.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "editor/current_line.h"
#include "editor/outside_commands.h"
#include "editor/region.h"
#include "editor/slot_switching.h"
#include "editor/view.h"
#include "help/topics.h"
#include "shell/find_text.h"
#include "shell/replace_at_cursor.h"
#include "shell/search_dialog.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/text_codes.h"
#include "ui/message_line.h"
#include "ui/msgbox.h"

uint16_t SearchOptions = SEARCH_DOWN;

namespace {

constexpr size_t kTextSize = 250;

// Kept between commands: the range with its failed flag, and the slot a
// search across files began in (-1 = none yet).
SearchRange range{};
int startSlot = -1;
// Where the command that set the start slot began in it; not kept when it
// began in a buffer that is no slot's file (a visited file).
uint32_t startLine = 0;
uint32_t startColumn = 0;
bool startKept = false;

bool MarkedBlock() {
  return (range.flags & REGION_ACTIVE) && (range.flags & REGION_LINES);
}

void TakeRegion() {
  const RegionInfo& r = GetRegion();
  range.startColumn = r.startColumn;
  range.startLine = r.startLine;
  range.endColumn = r.endColumn;
  range.endLine = r.endLine;
  range.text = r.text;
  range.flags = r.flags & (REGION_ACTIVE | REGION_LINES | REGION_CURSOR_AT_END);
}

// The codes the search and replacement strings are written in: those of
// the text they were last typed or searched in.
TextCodes stringCodes;

// The strings in the codes of the buffer searched now, which gives codes
// to the characters it has none for yet. False, with the strings as they
// were, when it cannot: that buffer cannot hold a match then.
bool TakeBufferCodes(char* search, char* replacement) {
  TextCodes target = BufferCodes;
  if (!(BufferFormat & FORMAT_UTF8)) target.held = ~0u;  // no code to give
  char s[kTextSize], r[kTextSize];
  std::memcpy(s, search, kTextSize);
  std::memcpy(r, replacement, kTextSize);
  if (!TranslateCodes(s, std::strlen(s), stringCodes, target) ||
      !TranslateCodes(r, std::strlen(r), stringCodes, target)) {
    return false;
  }
  std::memcpy(search, s, kTextSize);
  std::memcpy(replacement, r, kTextSize);
  if (BufferFormat & FORMAT_UTF8) BufferCodes = target;
  stringCodes = BufferCodes;
  VarSetString(kVarSearchString, search);
  VarSetString(kVarReplacement, replacement);
  return true;
}

void CopyString(char* to, int id) {
  std::strncpy(to, VarGetString(id), kTextSize - 1);
  to[kTextSize - 1] = '\0';
}

// The cursor on the block's start and the mark on its end going down, the
// other way about going up.
bool EnterBlock() {
  if (!StoreCurrentLine()) return false;
  bool up = SearchOptions & SEARCH_UP;
  uint32_t column = up ? range.endColumn : range.startColumn;
  uint32_t line = up ? range.endLine : range.startLine;
  View.markColumn = up ? range.startColumn : range.endColumn;
  View.markLine = static_cast<uint16_t>(up ? range.startLine : range.endLine);
  GotoPosition(View.leftColumn, View.topLine, static_cast<int>(column), static_cast<int>(line));
  LoadCurrentLine();
  if (!up) SearchOptions |= SEARCH_AT_CURSOR;
  return true;
}

// The dialog part of Search and Query s&r; false when the command ends.
bool AskSearch(bool query, char* search, char* replacement) {
  if (query)
    SearchOptions |= SEARCH_REPLACE;
  else
    SearchOptions &= ~SEARCH_REPLACE;
  if ((range.flags & REGION_ACTIVE) && !(range.flags & REGION_LINES)) {
    std::strncpy(search, TextBytes(range.text).c_str(), kTextSize - 1);
    search[kTextSize - 1] = '\0';
  }
  if (BufferFlags & BUF_MARK_ACTIVE) {
    BufferFlags &= ~BUF_MARK_ACTIVE;
    RedrawMarks = 1;
    UpdateScreen();
  }
  if (!SearchDialog(query, search, replacement, SearchOptions)) return false;
  VarSetString(kVarSearchString, search);
  VarSetString(kVarReplacement, replacement);
  stringCodes = BufferCodes;
  if (!*search) return false;
  if (query && !*replacement &&
      MessageBoxF(MSG_OK | MSG_CANCEL, HELP_CONFEMPTY, "Warning",
                  "Confirm empty replacement string") != MSG_OK) {
    return false;
  }
  if (MarkedBlock()) return EnterBlock();
  SetWholeBufferRange(range);
  return true;
}

// The question at a match, placed in the half of the screen away from it.
uint16_t AskReplace() {
  int row = static_cast<int>(View.cursorLine - View.topLine);
  int y = row >= View.textRows / 2 ? 2 : View.textRows / 2 + 2;
  return QuestionBoxF(MSG_YES | MSG_NO | MSG_RETRY | MSG_CANCEL, HELP_QUERY, y,
                      "Query Search & Replace", "Replace &All",
                      "Do you want to replace this occurrence?");
}

// The search's last message stays on the line until Esc or the loader
// brings the status text back.
void KeepMessage() {
  StatusEnable = 0;
}

enum class Outcome { ENDED, COUNT };

// Back in the file it began in, a replacing search goes only as far as
// where it began: from there on every match has had its turn, and a
// replacement that holds the pattern would be replaced again.
void StopAtStart(size_t length) {
  if (SearchOptions & SEARCH_UP) {
    range.startLine = startLine;
    range.startColumn = startColumn;
  } else {
    // Going down the first pass took the matches from the start column on.
    range.endLine = startLine;
    range.endColumn = static_cast<uint32_t>(startColumn + length - 1);
  }
}

// Nothing more in this buffer: on through the other files when asked to.
// True when the search goes on; endsAtStart tells whether the new range
// ends where the command began.
bool NextBuffer(bool wrapped, Outcome& outcome, uint32_t beganLine, uint32_t beganColumn,
                size_t length, bool& endsAtStart) {
  bool up = SearchOptions & SEARCH_UP;
  endsAtStart = false;
  if (startSlot < 0) {
    startSlot = currentSlot;
    startLine = beganLine;
    startColumn = beganColumn;
    startKept = !(BufferFlags & BUF_PSEUDO_FILE);
  } else if (currentSlot == startSlot &&
             MessageBoxF(MSG_YES | MSG_NO, HELP_SRCFILES, "Message",
                         "No more files to scan\nStart again ?") != MSG_YES) {
    if (wrapped) {
      uint32_t line = up ? Arena.lastLine : 0;
      GotoPosition(View.leftColumn, static_cast<int>(line), 0, static_cast<int>(line));
      LoadCurrentLine();
    }
    startSlot = -1;
    RedrawAll = 1;
    outcome = (SearchOptions & SEARCH_REPLACE) ? Outcome::COUNT : Outcome::ENDED;
    return false;
  }
  if (up) {
    PreviousFile();
    GotoPosition(0, static_cast<int>(Arena.lastLine), kMaxLineLength,
                 static_cast<int>(Arena.lastLine));
  } else {
    NextFile();
    GotoPosition(0, 0, 0, 0);
    // The first column of the next file is searched too.
    SearchOptions |= SEARCH_AT_CURSOR;
  }
  LoadCurrentLine();
  SetWholeBufferRange(range);
  if ((SearchOptions & SEARCH_REPLACE) && startKept && currentSlot == startSlot) {
    StopAtStart(length);
    endsAtStart = true;
  }
  return true;
}

// Searching, asking and replacing until the command ends.
void Search(char* search, char* replacement) {
  const size_t length = std::strlen(search);
  const long grown = static_cast<long>(std::strlen(replacement)) - static_cast<long>(length);
  const uint32_t beganLine = View.cursorLine;
  const uint32_t beganColumn = View.cursorColumn;
  bool replaceAll = false, wrapped = false, endsAtStart = false;
  bool anyFound = false;
  int count = 0;
  Outcome outcome = Outcome::COUNT;
  bool searchable = TakeBufferCodes(search, replacement);
  for (;;) {
    bool found = searchable && ((replaceAll && FindInCursorLine(search, SearchOptions, range)) ||
                                FindText(search, SearchOptions, range));
    SearchOptions &= ~SEARCH_AT_CURSOR;
    if (found && !(SearchOptions & SEARCH_REPLACE)) {
      KeepMessage();
      return;
    }
    if (found) anyFound = true;
    if (found && !replaceAll) {
      uint16_t answer = AskReplace();
      if (answer == MSG_CANCEL) break;
      if (answer == MSG_NO) {
        if (!(SearchOptions & SEARCH_UP)) {
          View.cursorColumn = static_cast<uint32_t>(View.cursorColumn + length);
        }
        continue;
      }
      if (answer == MSG_RETRY) {
        StatusEnable = 0;
        replaceAll = true;
      }
    }
    if (found) {
      uint32_t line = View.cursorLine;
      if (ReplaceAtCursor(length, search, replacement, SearchOptions)) {
        ++count;
        // The end of a range that ends inside this line (a marked block's,
        // or where the command began) moves with the text.
        if ((endsAtStart || MarkedBlock()) && !(SearchOptions & SEARCH_UP) &&
            line == range.endLine) {
          range.endColumn =
              static_cast<uint32_t>(std::max(0L, static_cast<long>(range.endColumn) + grown));
        }
        continue;
      }
      // A refused replacement (read-only, a line too long, after its box)
      // ends the command with the count so far.
      break;
    }
    if ((SearchOptions & SEARCH_FILES) && !MarkedBlock()) {
      if (NextBuffer(wrapped, outcome, beganLine, beganColumn, length, endsAtStart)) {
        wrapped = true;
        searchable = TakeBufferCodes(search, replacement);
        continue;
      }
      break;
    }
    // Once a match had its answer, the end is the count, however each
    // was answered.
    if (replaceAll || anyFound) break;
    range.flags |= RANGE_FAILED;
    ShowMessage(MSG_KIND_ERROR, "search string not found");
    KeepMessage();
    return;
  }
  StatusEnable = 1;
  // The cursor stays inside the window, however far a replacement moved it.
  GotoPosition(View.leftColumn, View.topLine, View.cursorColumn, View.cursorLine);
  RedrawAll = 1;
  UpdateScreen();
  if (outcome == Outcome::ENDED) return;
  PlaceCursor();
  ShowMessage(MSG_KIND_INFO, "%d occurrences replaced", count);
  KeepMessage();
}

}  // namespace

int SearchCommand(int mode) {
  char* search = static_cast<char*>(MemAlloc(kTextSize));
  char* replacement = static_cast<char*>(MemAlloc(kTextSize));
  if (search && replacement) {
    CopyString(search, kVarSearchString);
    CopyString(replacement, kVarReplacement);
    // The dialog shows them in this text's codes, and what it gives back
    // is written in them.
    if (mode != SEARCH_MODE_CONTINUE) TakeBufferCodes(search, replacement);
    SearchOptions &= ~SEARCH_AT_CURSOR;
    if (SearchOptions == 0) SearchOptions = SEARCH_DOWN;
    // The search's own messages replace the one an earlier search left.
    StatusEnable = 1;
    if (mode != SEARCH_MODE_CONTINUE || (range.flags & RANGE_FAILED)) {
      startSlot = -1;
      TakeRegion();
    }
    bool go;
    if (mode == SEARCH_MODE_CONTINUE) {
      if (!MarkedBlock()) SetWholeBufferRange(range);
      go = *search != '\0';
    } else {
      go = AskSearch(mode == SEARCH_MODE_QUERY, search, replacement);
    }
    if (go) Search(search, replacement);
  }
  MemFree(search);
  MemFree(replacement);
  return 1;
}

int SearchItem(int) {
  return SearchCommand(SEARCH_MODE_FIND);
}
int QuerySearchItem(int) {
  return SearchCommand(SEARCH_MODE_QUERY);
}
int ContinueSearchItem(int) {
  return SearchCommand(SEARCH_MODE_CONTINUE);
}

int ContinueBackward(int) {
  uint16_t kept = SearchOptions;
  SearchOptions = static_cast<uint16_t>((SearchOptions & ~(SEARCH_DOWN | SEARCH_REPLACE)) | SEARCH_UP);
  SearchCommand(SEARCH_MODE_CONTINUE);
  SearchOptions = static_cast<uint16_t>((SearchOptions & SEARCH_AT_CURSOR) |
                                        (kept & ~SEARCH_AT_CURSOR));
  return 1;
}

void InstallSearch() {
  ProfileLinkWord(kVarSearchOptions, &SearchOptions);
  SearchContinueHook = [] { SearchCommand(SEARCH_MODE_CONTINUE); };
}
