/*
 * Completes the name at the cursor, either at once or from a list that narrows while the user
 * types. CompleteCommand finds the context and its candidates and hands them to a Popup, whose Run
 * owns the event loop until the list closes. Build makes the rows, Place opens the window beside
 * the cursor and Draw shows it; Refresh repeats all three after each edit that leaves the same
 * name under the cursor. Typed keys go straight into the text, so the context must be found anew
 * before a candidate replaces the name.
 */
#include "shell/completion_popup.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/console/console.h"
#include "editor/delete_commands.h"
#include "editor/insert_text.h"
#include "editor/view.h"
#include "editor/view_state.h"
#include "help/topics.h"
#include "shell/writing_source.h"
#include "storage/buffer.h"
#include "ui/gadget.h"
#include "ui/list.h"
#include "ui/list_draw.h"
#include "ui/list_entries.h"
#include "ui/message_line.h"
#include "ui/window.h"

namespace {

constexpr int kListRows = 8;
// A list entry's number is 16 bits; typing narrows a longer list.
constexpr size_t kMaxShown = 5000;
constexpr int kMaxWidth = 76;

// The name from start to end (the cursor between) is replaced by text.
bool ReplaceName(int start, int end, const std::string& text) {
  // The part right of the cursor goes first. The cursor stays where it is, so the typed length
  // below is still measured from start.
  for (int i = View.cursorColumn; i < end; ++i) DeleteCharacter(KEY_DEL, 1);
  int typed = View.cursorColumn - start;
  int keep = 0;
  const TextLine candidate = TextOf(text);
  // Where the candidate continues what is typed, only the rest is typed.
  while (keep < typed && keep < static_cast<int>(candidate.size()) &&
         LineBuffer[start + keep] == candidate[static_cast<size_t>(keep)])
    ++keep;
  // With "Sec" typed and "section" chosen nothing matches, so three characters are removed and
  // seven inserted. With "sec" typed keep is 3, nothing is removed and "tion" is inserted.
  for (int i = keep; i < typed; ++i) Backspace(KEY_BACKSPACE, 1);
  return InsertText(candidate.data() + keep, candidate.size() - static_cast<size_t>(keep));
}

// One opening of the list: the candidates of the context as it is now.
class Popup {
 public:
  Popup(CompletionContext context, std::vector<Candidate> candidates)
      : context_(std::move(context)), candidates_(std::move(candidates)) {}
  void Run();

 private:
  void Build();
  void Place();
  void Draw();
  // Typing changed the text: the context and the list follow.
  bool Refresh();
  void Choose();

  CompletionContext context_;
  std::vector<Candidate> candidates_;
  ListEntries rows_;
  ListInfo info_{0, nullptr, 0, 0, 0, 0, 0, 0, 0};
  // Points into this same object, so a copied Popup would have a list that shows the info_ of the
  // original.
  Gadget list_{nullptr, nullptr, 0, 0, 0, 0, G_LIST, 0, &info_, 0};
  WindowRecord window_{};
  // Whether window_ is on the screen; it must change with every open and close, since Place and
  // the end of Run close the window by it.
  bool open_ = false;
};

void Popup::Build() {
  if (candidates_.size() > kMaxShown) {
    ShowMessage(MSG_KIND_INFO, "The first %zu of %zu names: type more to narrow", kMaxShown,
                candidates_.size());
    // The candidates themselves are cut, not just the rows, so that a row's number is also its
    // candidate's index, as Choose expects.
    candidates_.resize(kMaxShown);
  }
  size_t keyWidth = 0;
  for (const Candidate& c : candidates_) keyWidth = std::max(keyWidth, c.text.size());
  // Details line up two blanks after the longest name, up to 40 columns: with a longest name of 12
  // they start at column 14. A name longer than 40 pushes its own detail further right.
  keyWidth = std::min<size_t>(keyWidth, 40);
  std::vector<std::string> rows;
  for (const Candidate& c : candidates_) {
    std::string row;
    Utf8ToCp437(c.text, &row);
    if (!c.detail.empty()) {
      std::string detail;
      Utf8ToCp437(c.detail, &detail);
      row.resize(std::max(row.size(), keyWidth), ' ');
      row += "  " + detail;
    }
    rows.push_back(row.substr(0, kMaxWidth - 4));
  }
  rows_.Set(std::move(rows));
  // The pointers are fetched again after each Set, because the rows they stand for have been
  // replaced.
  info_.entries = rows_.Pointers();
  info_.current = 0;
  info_.top = 0;
}

void Popup::Place() {
  int widest = 12;
  for (int i = 0; i < rows_.Count(); ++i)
    widest = std::max(widest, static_cast<int>(rows_.Text(i).size()));
  int width = std::min(widest + 4, kMaxWidth);
  int height = std::min(rows_.Count(), kListRows) + 2;
  height = std::max(height, 3);
  int row = 1 + static_cast<int>(View.cursorLine - View.topLine);
  int column = context_.start - View.leftColumn;
  int bottom = 1 + View.textRows;  // the first row below the text window
  // The list goes below the cursor's line if it fits, else above it. With 23 text rows bottom is
  // 24: a list 10 high for row 5 starts at 6, as 16 fits; for row 20 it would end at 31, so it
  // starts at 10 and ends just above the line.
  int y = row + 1 + height <= bottom ? row + 1 : std::max(1, row - height);
  // The clamp needs an upper bound that is not negative, so kScreenColumns must be at least width
  // + 2, or 78 for the widest list.
  int x = std::clamp(column - 2, 0, kScreenColumns - width - 2);
  if (open_) WindowClose(&window_);
  window_ = WindowRecord{static_cast<int16_t>(x),
                         static_cast<int16_t>(y),
                         static_cast<int16_t>(width),
                         static_cast<int16_t>(height),
                         0,
                         0,
                         nullptr,
                         W_NOFRAME,
                         0,
                         nullptr};
  open_ = WindowOpen(&window_, HELP_COMPLETION);
  list_.x = 0;
  list_.y = 0;
  list_.width = static_cast<int16_t>(width);
  list_.height = static_cast<int16_t>(height);
}

void Popup::Draw() {
  if (open_) ListDraw(&list_, window_.placedX, window_.placedY, true);
}

bool Popup::Refresh() {
  UpdateScreen();
  CompletionContext context =
      FindCompletionContext(NarrowLine(LineBuffer).view(), View.cursorColumn);
  // Another kind or start means the cursor has left the name the list was opened for; the caller
  // then closes the list.
  if (context.kind != context_.kind || context.start != context_.start) return false;
  context.prefix = Cp437ToUtf8(context.prefix);
  context_ = context;
  candidates_ = CompletionCandidates(context_, &WritingIndex(), CompletionRoot(), ProgramNames());
  if (candidates_.empty()) return false;
  Build();
  Place();
  Draw();
  return true;
}

void Popup::Choose() {
  if (info_.current < 0 || info_.current >= static_cast<int>(candidates_.size())) return;
  std::string text;
  // The conversion is tested before the text is touched, so a name that does not fit the code page
  // leaves what was typed as it is.
  if (!Utf8ToCp437(CompletionText(context_, candidates_[info_.current]), &text)) {
    ShowMessage(MSG_KIND_ERROR, "This name has characters the file cannot hold");
    return;
  }
  ReplaceName(context_.start, context_.end, text);
}

void Popup::Run() {
  Build();
  Place();
  Draw();
  // In the switch, break leads to the scrolling below, while continue skips it: arms that edit,
  // choose or close have nothing left to scroll.
  for (bool going = open_; going;) {
    ConsoleEvent* event = EventGet();
    int count = rows_.Count();
    int rows = ListRows(&list_);
    int current = info_.current;
    uint8_t ch = event->key & 0xFF;
    switch (event->key) {
      case 0:
        if (event->buttons & BUTTON_LEFT) {
          // The first entry is one row below the window's top. A click outside the entries closes
          // the list without choosing, and an event without the left button changes nothing.
          int row = event->mouseRow - (window_.placedY + 1);
          bool inside = event->mouseColumn >= window_.placedX &&
                        event->mouseColumn < window_.placedX + list_.width && row >= 0 &&
                        row < rows;
          if (inside && info_.top + row < count) {
            info_.current = static_cast<int16_t>(info_.top + row);
            WindowClose(&window_);
            open_ = false;
            Choose();
          }
          going = false;
        }
        continue;
      case KEY_ESC:
        going = false;
        continue;
      case KEY_RETURN:
      case KEY_TAB:
        WindowClose(&window_);
        open_ = false;
        Choose();
        going = false;
        continue;
      case KEY_UP:
        current = std::max(current - 1, 0);
        break;
      case KEY_DOWN:
        current = std::min(current + 1, count - 1);
        break;
      case KEY_PGUP:
        current = std::max(current - rows, 0);
        break;
      case KEY_PGDN:
        current = std::min(current + rows, count - 1);
        break;
      case KEY_HOME:
        current = 0;
        break;
      case KEY_END:
        current = count - 1;
        break;
      case KEY_BACKSPACE:
        // At the start of the name Backspace just closes the list and deletes nothing.
        if (static_cast<int64_t>(View.cursorColumn) <= context_.start) {
          going = false;
          continue;
        }
        WindowClose(&window_);
        open_ = false;
        Backspace(KEY_BACKSPACE, 1);
        going = Refresh();
        continue;
      default:
        // A typed character goes into the text; one that ends the name
        // (a brace, a comma, a blank) closes the list.
        if (ch >= 0x20 && ch != 0x7F && !(event->shift & (SHIFT_CTRL | SHIFT_ALT))) {
          WindowClose(&window_);
          open_ = false;
          char typed = static_cast<char>(ch);
          InsertString(std::string_view(&typed, 1));
          // The character is already in the text here. The order of the tests matters: after a
          // brace, comma or blank Refresh is not called, so no new window opens.
          going = ch != '}' && ch != ',' && ch != ' ' && Refresh();
        } else {
          going = false;
        }
        continue;
    }
    info_.current = static_cast<int16_t>(current);
    if (current < info_.top) info_.top = static_cast<int16_t>(current);
    // Scrolls just far enough: with 8 rows and top 0, moving to entry 8 makes top 1, which puts it
    // on the last row.
    if (current >= info_.top + rows) info_.top = static_cast<int16_t>(current - rows + 1);
    Draw();
  }
  if (open_) WindowClose(&window_);
  open_ = false;
}

}  // namespace

int CompleteCommand(int) {
  CompletionContext context =
      FindCompletionContext(NarrowLine(LineBuffer).view(), View.cursorColumn);
  if (context.kind == CompletionKind::NONE) {
    ShowMessage(MSG_KIND_INFO, "Nothing to complete here");
    return 1;
  }
  context.prefix = Cp437ToUtf8(context.prefix);
  // An \end with no name typed yet needs no list when an environment is open: its name goes in
  // directly. If none is open, or its name cannot be converted, the list is tried instead.
  if (context.kind == CompletionKind::END && context.prefix.empty()) {
    std::vector<std::string> lines = BufferLinesUtf8();
    std::string open = OpenEnvironment(lines, static_cast<int>(View.cursorLine), View.cursorColumn);
    std::string text;
    if (!open.empty() && Utf8ToCp437(CompletionText(context, {open, ""}), &text)) {
      ReplaceName(context.start, context.end, text);
      return 1;
    }
  }
  std::vector<Candidate> candidates =
      CompletionCandidates(context, &WritingIndex(), CompletionRoot(), ProgramNames());
  if (candidates.empty()) {
    ShowMessage(MSG_KIND_INFO, "No completion for '%s'", context.prefix.c_str());
    return 1;
  }
  Popup(std::move(context), std::move(candidates)).Run();
  RedrawAll = 1;
  return 1;
}
