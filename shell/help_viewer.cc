/*
 * Shows help topics in a window and follows the buttons between them. Requests arrive through
 * ShowHelpNow, LastHelpTopic or HelpViewer, and HelpViewer lets one viewer run at a time, because
 * the gadgets, areaInfo and history are shared by the whole file. Run reads the database, then
 * loops: Load brings up the place in state_, the dialog runs, and the gadget that ended it decides
 * the next state_. Meanwhile the dialog calls back through AreaHook to draw the text and handle
 * its keys. The history outlives the window, so the last place can be reopened.
 */
#include "shell/help_viewer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/console/bios_keys.h"
#include "core/console/console.h"
#include "core/dos/dos.h"
#include "core/heap.h"
#include "help/context.h"
#include "help/help_file.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "shell/help_lines.h"
#include "ui/dialog.h"
#include "ui/list.h"
#include "ui/msgbox.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace {

constexpr int kAreaColumns = 59;  // characters a text line shows
constexpr int kAreaRows = 14;
// 58, the last of the 59 text columns counted from 0.
constexpr int kLastColumn = 62 - 4;  // the area's width minus 4
constexpr size_t kTitleMax = 63;     // what the window's top row holds
constexpr size_t kMarkedMax = 250;

// A place in the database; column -1 marks a new topic whose cursor goes to
// its first button.
struct HelpState {
  uint16_t index;
  int16_t column;
  uint16_t line;
  uint16_t first;
};

std::string helpPath;
HelpMarkHooks markHooks{};
void* history = nullptr;  // ChainBlock list of HelpState, newest on top
bool viewerOpen = false;

void DiscardHistory() {
  ChainFreeAll(history);
  history = nullptr;
}

// When the push yields null the list stays as it was: this place is not remembered, but the older
// ones still are.
void PushState(const HelpState& state) {
  if (void* pushed = ChainPush(history, &state, sizeof state)) history = pushed;
}

bool PopState(HelpState& state) {
  if (!history) return false;
  // The state is copied out before ChainPop takes its block off the list.
  std::memcpy(&state, history, sizeof state);
  history = ChainPop(history);
  return true;
}

TextItem contentsLabel{nullptr, nullptr, "&Contents", 1, 0, 0, 0};
TextItem backLabel{nullptr, nullptr, "&Back", 1, 0, 0, 0};
ListInfo areaInfo{0, nullptr, L_OWNERDRAW | L_CURSOR, 0, 0, 0, 0, 0, 0};
// The gadgets are defined from last to first, since each holds the address of the next; textArea
// heads the chain that DialogRun gets.
Gadget backButton{nullptr, &backLabel, 55, 17, 8, 3, G_BUTTON | G_ENDS, 0, nullptr, 0};
Gadget contentsButton{&backButton, &contentsLabel, 26, 17, 12, 3, G_BUTTON | G_ENDS, 0, nullptr, 0};
Gadget okButton{&contentsButton, nullptr, 2, 17, 0, 0, G_OK, 0, nullptr, 0};
Gadget textArea{&okButton, nullptr, 2, 1, 62, 16, G_LIST, GA_FOCUS, &areaInfo, 0};

// One opening of the viewer: the topic shown and the cursor column (the
// cursor line and the first visible line are the list's current and top).
class Viewer {
 public:
  void Run(const char* name);

  // The dialog hook's work.
  void DrawArea(int dx, int dy);
  void AreaEvent(int dx, int dy);

 private:
  bool Load();
  int LineCount() const { return static_cast<int>(topic_.lines.size()); }
  void Tab();
  void ShowLine(int line);
  void PlaceCursor(int dx, int dy);
  // Enter on the cursor's place: the button's target, or -1.
  int ButtonAtCursor() const;

  HelpDatabase database_;
  HelpTopicText topic_;
  HelpState state_{};
  int column_ = 0;
  // The topic index of the button just followed, -1 for none: set by AreaEvent, read by Run once
  // the dialog has ended.
  int chosen_ = -1;
  WindowRecord window_{};
  // window_ keeps a pointer to this buffer, so it has to last as long as the window is open.
  char title_[kTitleMax + 1] = "Help:";
};

// The dialog's hook is a plain function and finds the open viewer through this pointer.
Viewer* running = nullptr;

void AreaHook(Gadget*, Gadget* gadget, int dx, int dy, int reason) {
  if (gadget != &textArea || !running) return;
  if (reason == HOOK_DRAWLIST)
    running->DrawArea(dx, dy);
  else if (reason == HOOK_LISTEVENT)
    running->AreaEvent(dx, dy);
}

void Viewer::DrawArea(int dx, int dy) {
  int x = textArea.x + dx + 1, y = textArea.y + dy + 1;
  // Rows past the topic's end are drawn from an empty line, which blanks whatever a longer topic
  // left there.
  for (int row = 0; row < kAreaRows; ++row) {
    int line = areaInfo.top + row;
    HelpDrawLine(line < LineCount() ? topic_.lines[line] : std::string_view(), x, y + row,
                 kAreaColumns);
  }
  PlaceCursor(dx, dy);
}

void Viewer::PlaceCursor(int dx, int dy) {
  int row = areaInfo.current - areaInfo.top;
  // While the cursor's line is scrolled out of the area, the screen cursor is left alone.
  if (row < 0 || row >= kAreaRows) return;
  CursorSetShape(7, 8);
  CursorSetPosition(textArea.x + dx + 1 + std::max(column_, 0), textArea.y + dy + 1 + row);
}

void Viewer::ShowLine(int line) {
  areaInfo.current = static_cast<int16_t>(line);
  if (line < areaInfo.top)
    areaInfo.top = static_cast<int16_t>(line);
  else if (line >= areaInfo.top + kAreaRows)
    areaInfo.top = static_cast<int16_t>(line - kAreaRows + 1);
}

void Viewer::Tab() {
  // The cursor's own line is searched to the right of the cursor, later lines from their first
  // column. There is no wrap: after the last button the cursor stays put.
  for (int line = std::max<int>(areaInfo.current, 0); line < LineCount(); ++line) {
    int found = HelpNextButton(topic_.lines[line], line == areaInfo.current ? column_ : -1);
    if (found >= 0) {
      column_ = found;
      ShowLine(line);
      return;
    }
  }
}

int Viewer::ButtonAtCursor() const {
  int line = areaInfo.current;
  if (line < 0 || line >= LineCount()) return -1;
  return HelpButtonAt(topic_.lines[line], std::max(column_, 0));
}

void Viewer::AreaEvent(int dx, int dy) {
  ConsoleEvent* ev = EventCurrent();
  int x = textArea.x + dx + 1, y = textArea.y + dy + 1;
  bool enter = false;
  if (ev->key == 0 && !ev->wheel && (ev->buttons & BUTTON_LEFT)) {
    int column = ev->mouseColumn - x, row = ev->mouseRow - y;
    if (column < 0 || column >= kAreaColumns || row < 0 || row >= kAreaRows) return;
    if (areaInfo.top + row < LineCount()) {
      areaInfo.current = static_cast<int16_t>(areaInfo.top + row);
      column_ = column;
      PlaceCursor(dx, dy);
      while (ev->buttons & BUTTON_LEFT) ev = EventPoll();
      enter = true;
    }
    // Clears the event that is current now, which after the wait for the release is the one
    // EventPoll returned last. A click below the topic's last line is dropped here too.
    ev->buttons = 0;
  } else {
    switch (ev->key) {
      case KEY_TAB:
        Tab();
        break;
      case KEY_HOME:
        areaInfo.current = areaInfo.top = 0;
        break;
      case KEY_END:
        ShowLine(std::max(LineCount() - 1, 0));
        break;
      case KEY_LEFT:
        column_ = std::max(column_ - 1, 0);
        break;
      case KEY_RIGHT:
        column_ = std::min(std::max(column_, 0) + 1, kLastColumn);
        break;
      case KEY_RETURN:
        enter = true;
        break;
      default:
        return;  // the list's and the dialog's keys
    }
  }
  // A key handled above must not reach the list as well. It stays 0 unless Enter or a click hit a
  // button.
  ev->key = 0;
  if (enter) {
    chosen_ = ButtonAtCursor();
    if (chosen_ >= 0) ev->key = KEY_RETURN;  // the list ends the dialog
  }
  PlaceCursor(dx, dy);
}

void CorruptMessage() {
  ErrorBox(HELP_DEFAULT, "Help File Corrupt:\n'%s'", helpPath.c_str());
}

bool Viewer::Load() {
  if (database_.Load(state_.index, topic_) != HelpError::OK) {
    CorruptMessage();
    return false;
  }
  std::string title = "Help:";
  // "Help:" takes 5 of the 63 characters, so at most 58 of the topic's title follow, and the
  // terminator still fits title_.
  title.append(topic_.title.substr(0, kTitleMax - title.size()));
  std::memcpy(title_, title.c_str(), title.size() + 1);
  window_.title = title_;
  WindowDraw(&window_);
  areaInfo.count = static_cast<int16_t>(std::min(LineCount(), 0x7FFF));
  column_ = state_.column;
  areaInfo.current =
      static_cast<int16_t>(std::min<int>(state_.line, std::max(areaInfo.count - 1, 0)));
  areaInfo.top = static_cast<int16_t>(std::min<int>(state_.first, areaInfo.current));
  if (state_.column < 0) {
    // column_ is still -1 here, which lets Tab accept a button in the very first column.
    areaInfo.current = areaInfo.top = 0;
    Tab();
    // A first button below the first page would scroll the topic's start
    // away: the topic opens at its top, and Tab reaches the button.
    if (column_ < 0 || areaInfo.top != 0) column_ = 0, areaInfo.current = areaInfo.top = 0;
  }
  return true;
}

void Viewer::Run(const char* name) {
  window_ = WindowRecord{-1, -1, 65, 21, 0, 0, title_, 0, 0, nullptr};
  if (!WindowOpen(&window_, HELP_DEFAULT)) return;

  std::string image;
  bool opened = false;
  if (!HelpReadFile(helpPath.c_str(), image)) {
    DosErrorBox(-1, helpPath.c_str());
  } else {
    switch (database_.Open(std::move(image))) {
      case HelpError::OK:
        // A database without topics counts as corrupt, because the code below falls back on topic
        // 0.
        opened = database_.TopicCount() > 0;
        if (!opened) CorruptMessage();
        break;
      case HelpError::NO_EXPAND:
        ErrorBox(HELP_DEFAULT, "Unable to expand database");
        break;
      case HelpError::CORRUPT:
        CorruptMessage();
        break;
    }
  }

  if (opened) {
    if (!*name && PopState(state_)) {
      // The file is read anew at each opening, so a remembered index may lie beyond its topics.
      if (state_.index >= database_.TopicCount()) state_ = HelpState{0, -1, 0, 0};
    } else {
      int index = database_.Find(name);
      // A command marked without its backslash (Ctrl+N marks a word).
      if (index < 0 && name[0] != '\\') index = database_.Find((std::string("\\") + name).c_str());
      if (index < 0) {
        ErrorBox(HELP_DEFAULT, "Help on topic not found:\n'%s'", name);
        index = 0;
      }
      state_ = HelpState{static_cast<uint16_t>(index), -1, 0, 0};
    }
    while (Load()) {
      // The gadget is static and keeps its attributes between openings, so the flag is set or
      // cleared on each round.
      if (history)
        backButton.attributes &= ~GA_DISABLED;
      else
        backButton.attributes |= GA_DISABLED;
      chosen_ = -1;
      Gadget* end = DialogRun(&textArea, window_.placedX, window_.placedY, AreaHook);
      HelpState here{state_.index, static_cast<int16_t>(column_),
                     static_cast<uint16_t>(areaInfo.current), static_cast<uint16_t>(areaInfo.top)};
      if (end == &textArea) {
        // The dialog ended in the text area with no button chosen: the same topic is loaded again
        // at the same place.
        if (chosen_ < 0) {
          state_ = here;
          continue;
        }
        // Following a button remembers the place left, cursor and scroll position included, for
        // Back.
        PushState(here);
        state_ = HelpState{static_cast<uint16_t>(chosen_), -1, 0, 0};
      } else if (end == &backButton) {
        if (!PopState(state_)) state_ = here;
      } else if (end == &contentsButton) {
        // Column 0 instead of -1 opens the contents with the cursor at the top left, not on the
        // first button.
        state_ = HelpState{0, 0, 0, 0};
      } else {
        // Closing stores the place too, which is what LastHelpTopic reopens.
        PushState(here);
        break;
      }
    }
  }
  WindowClose(&window_);
}

// The viewer draws in the ordinary dialog colours, even over a message box.
class StandardColours {
 public:
  // Copies the whole settings record, so the destructor can put it back on whichever return ends
  // the scope.
  StandardColours() : saved_(Toolkit) { ToolkitStandardColours(); }
  ~StandardColours() { Toolkit = saved_; }

 private:
  ToolkitSettings saved_;
};

void ShowHelpNow(int topic) {
  // Help asked for inside the viewer: the viewer is the help already, and
  // its history must not go.
  if (viewerOpen) return;
  StandardColours colours;
  // A new request for help starts with an empty history; only LastHelpTopic builds on the old one.
  DiscardHistory();
  if (topic == -1) {
    // A word marked in the editor, while no window of its own is open.
    char marked[kMarkedMax + 1];
    if (CurrentHelpContext() == -1 && markHooks.markedText &&
        markHooks.markedText(marked, sizeof marked)) {
      HelpViewer(marked);
      if (markHooks.clearMark) markHooks.clearMark();
      return;
    }
    topic = CurrentHelpContext();
    if (topic == -1) topic = HELP_DEFAULT;
  }
  // A topic that has no name falls back to the default one.
  const char* name = HelpTopicName(topic);
  HelpViewer(name ? name : HelpTopicName(HELP_DEFAULT));
}

}  // namespace

// Has to run before help is asked for: it sets the database path and makes ShowHelp lead to
// ShowHelpNow.
void HelpViewerInstall(const char* helpFile, HelpMarkHooks hooks) {
  helpPath = helpFile;
  markHooks = hooks;
  ShowHelpInstall(ShowHelpNow);
}

const char* HelpDatabasePath() {
  return helpPath.c_str();
}

// Keeps the history: the empty name makes Run pop the newest place, and Back then goes on to the
// older ones.
void LastHelpTopic() {
  if (viewerOpen) return;
  StandardColours colours;
  HelpViewer("");
}

void HelpViewer(const char* name) {
  if (viewerOpen || DosCallLock) return;
  uint8_t cursor[4];
  CursorRead(0xFF, cursor);
  viewerOpen = true;
  {
    Viewer viewer;
    Viewer* outer = running;
    running = &viewer;
    viewer.Run(name ? name : "");
    // Reset while the viewer still exists, so AreaHook cannot reach a destroyed one.
    running = outer;
  }
  viewerOpen = false;
  CursorSetShape(cursor[0], cursor[1]);
  CursorSetPosition(cursor[2], cursor[3]);
}
