/*
 * Runs a modal window in which the user walks through directories by changing the program's
 * current directory and picks or types a file name. Run opens the window and loops: Read lists the
 * current directory, Build turns the listing into list items, DialogRun handles the user's input,
 * and Accept passes the choice to Choose or Typed, which call Finish once it names a file. Steps
 * that only move or change the pattern return AGAIN, so the next round lists afresh. While the
 * highlight moves, Hook copies the entry into the field, and pick_ keeps the exact name behind the
 * shown text.
 */
#include "filereq/file_requester.h"

#include <cstring>
#include <string>
#include <vector>

#include "config/split_path.h"
#include "core/dos/dos.h"
#include "core/shorten_path.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "filereq/dir_list.h"
#include "filereq/name_text.h"
#include "filereq/sort_options.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/list.h"
#include "ui/msgbox.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace {

constexpr int kFieldMax = 260;
constexpr int kWindowWidth = 48;
constexpr int kWindowHeight = 20;
// The longest path a message shows.
constexpr size_t kShownPathMax = 60;
const char* const kAnyName = "*.*";

std::string CurrentDirectory() {
  char here[kDosPathMax];
  return DosGetCwd(here, sizeof here) ? std::string(here) : std::string();
}

// The root already ends in a slash: "/" and "a" give "/a", while "/tmp" and "a" give "/tmp/a". A
// doubled slash would keep IsOpenInSlot from matching a slot's path.
std::string Joined(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

bool ChangeDirectory(const std::string& path) {
  std::string copy = path;
  return DosChangeDir(copy.data());
}

std::string Home() {
  const char* home = DosGetEnv("HOME");
  return home && *home ? home : "/";
}

void ShowInvalidDirectory(const std::string& path) {
  char shown[kShownPathMax + 1];
  ShortenPath(shown, NameToScreen(path).c_str(), kShownPathMax);
  ErrorBox(HELP_DEFAULT, "Invalid Directory:'%s'", shown);
}

// What the field held when the program last wrote it, and the name it
// stands for exactly (a name the code page cannot show survives so).
struct Pick {
  std::string text;  // code page 437, as in the field
  std::string name;  // bytes on disk
  int kind = -1;     // ENTRY_* of a list entry; -1 for a typed name
};

class Requester {
 public:
  Requester(const char* title, char* result, size_t size, int helpTopic)
      : title_(title), result_(result), size_(size), helpTopic_(helpTopic) {}

  void Run(const char* start);

 private:
  enum class Step { AGAIN, DONE };

  static void Hook(Gadget* first, Gadget* gadget, int dx, int dy, int reason);
  void Build();
  void Read();
  void ShowField(const std::string& text, const std::string& name, int kind);
  void ShowPattern() { ShowField(pattern_, pattern_, -1); }
  Step Accept(bool fromList);
  Step Choose(const std::string& name, int kind);
  Step Typed(std::string text);
  Step Finish(const std::string& name);

  const char* title_;
  char* result_;
  size_t size_;
  int helpTopic_;
  WindowRecord window_{};
  std::string pattern_;
  std::string left_;  // the directory ".." just left
  Pick pick_;
  DirListing listing_;
  std::vector<TextItem> items_;
  std::vector<TextItem*> pointers_;

  char field_[kFieldMax + 1] = {};
  StringInfo fieldInfo_{field_, kFieldMax, 0};
  ListInfo listInfo_{};
  TextItem fieldLabel_{nullptr, nullptr, "&File:", -6, 0, 0, 0};
  TextItem optionsLabel_{nullptr, nullptr, "&Options...", 1, 0, 0, 0};
  // Each gadget's first field points at the one declared before it, so the chain runs from
  // field_gadget_ down to help_. Gadgets also point at other members, so a Requester must stay
  // where it was built while Run uses it.
  Gadget help_{nullptr, nullptr, 38, 16, 0, 0, G_HELP, 0, nullptr, 0};
  Gadget cancel_{&help_, nullptr, 26, 16, 0, 0, G_CANCEL, 0, nullptr, 0};
  Gadget options_{&cancel_, &optionsLabel_, 10, 16, 14, 3, G_BUTTON | G_ENDS, 0, nullptr, 0};
  Gadget ok_{&options_, nullptr, 2, 16, 0, 0, G_OK, 0, nullptr, 0};
  Gadget list_{&ok_, nullptr, 1, 5, 45, 10, G_LIST, 0, &listInfo_, 0};
  Gadget field_gadget_{&list_, &fieldLabel_, 7, 2, 39, 1, G_STRING, GA_FOCUS, &fieldInfo_, 0};

  // The hook is a static function that gets no object, so it finds the running requester here.
  static Requester* running_;
};

Requester* Requester::running_ = nullptr;

void Requester::Hook(Gadget*, Gadget* gadget, int dx, int dy, int reason) {
  Requester* r = running_;
  if (!r || reason != HOOK_CHANGED || gadget != &r->list_) return;
  int current = r->listInfo_.current;
  if (current < 0 || current >= static_cast<int>(r->listing_.entries.size())) return;
  const DirEntry& entry = r->listing_.entries[current];
  r->ShowField(NameToScreen(entry.name), entry.name, entry.kind);
  GadgetDraw(&r->field_gadget_, dx, dy, false);
}

// Sets field_ and pick_ together, with the cut text in both: Accept compares them to tell an
// untouched field from an edited one, and uncut text over 260 bytes would always look edited.
void Requester::ShowField(const std::string& text, const std::string& name, int kind) {
  std::string cut = text.substr(0, kFieldMax);
  std::memcpy(field_, cut.c_str(), cut.size() + 1);
  pick_ = Pick{cut, name, kind};
}

void Requester::Build() {
  size_t count = listing_.entries.size();
  items_.assign(count, TextItem{});
  // The extra null pointer ends the array, also for an empty listing.
  pointers_.assign(count + 1, nullptr);
  std::string here = CurrentDirectory();
  // Only a directory that holds a slot's file needs the slots' test.
  bool slotsHere = false;
  for (int s = 0; s < kFileSlots && !slotsHere; ++s) {
    // A prefix test is enough: with "/a/b" current, a slot holding "/a/bc/x" also sets the flag,
    // which merely costs the exact IsOpenInSlot lookup for each file.
    slotsHere = std::strncmp(SlotPath(s), here.c_str(), here.size()) == 0;
  }
  for (size_t i = 0; i < count; ++i) {
    const DirEntry& entry = listing_.entries[i];
    TextItem& item = items_[i];
    item.text = entry.display;
    if (entry.kind != ENTRY_FILE)
      item.flags = I_ITALIC;
    else if (slotsHere && IsOpenInSlot(entry.name.c_str(), here.c_str()))
      item.flags = I_HILITE;
    pointers_[i] = &item;
  }
  listInfo_.entries = pointers_.data();
  listInfo_.current = 0;
  listInfo_.top = 0;
  // Up one level, the directory just left is the current entry.
  for (size_t i = 0; i < count && !left_.empty(); ++i) {
    const DirEntry& entry = listing_.entries[i];
    if (entry.kind == ENTRY_DIRECTORY && entry.name == left_) {
      listInfo_.current = static_cast<int16_t>(i);
    }
  }
  // Forgotten after one use, so a later listing does not highlight an unrelated directory of the
  // same name.
  left_.clear();
}

void Requester::Read() {
  std::string here = CurrentDirectory();
  if (here.empty()) {
    // The directory went away under the requester.
    ShowInvalidDirectory(".");
    if (!ChangeDirectory(Home())) ChangeDirectory("/");
    here = CurrentDirectory();
  }
  ReadDirectory(pattern_.c_str(), SortOptions(), listing_);
  Build();
  char shown[kWindowWidth - 4 + 1];
  ShortenPath(shown, NameToScreen(here).c_str(), kWindowWidth - 4);
  DrawTextPadded(shown, kWindowWidth - 4, Toolkit.windowTextColour, window_.placedX + 2,
                 window_.placedY + 4);
  if (listing_.error) ShowInvalidDirectory(here);
  if (listing_.truncated) {
    MessageBoxF(MSG_OK, HELP_DEFAULT, "Message",
                "Directory entries exceeds %d\nDirectory list truncated, sorry.", kDirEntriesMax);
  }
}

// The size test counts the closing NUL: a path of 79 bytes fits a buffer of 80, one of 80 does
// not. result_ is written on success only, so it stays empty after a refusal.
Requester::Step Requester::Finish(const std::string& name) {
  std::string path = Joined(CurrentDirectory(), name);
  if (name.size() > static_cast<size_t>(kDosNameMax) || path.size() + 1 > size_) {
    char shown[kShownPathMax + 1];
    ShortenPath(shown, NameToScreen(name).c_str(), kShownPathMax);
    ErrorBox(HELP_DEFAULT, "Name too long:\n'%s'", shown);
    return Step::AGAIN;
  }
  int attributes = DosGetAttributes(name.c_str());
  // A negative value means no attributes could be read, as for a file that does not exist yet.
  // Such a name passes, which saving to a new file needs.
  if (attributes >= 0 && !(attributes & DOS_ATTR_ARCHIVE)) {
    // Not a regular file: a pipe, a device or a socket.
    char shown[kShownPathMax + 1];
    ShortenPath(shown, NameToScreen(name).c_str(), kShownPathMax);
    ErrorBox(HELP_DEFAULT, "'%s'\nis not a file", shown);
    return Step::AGAIN;
  }
  std::memcpy(result_, path.c_str(), path.size() + 1);
  return Step::DONE;
}

// A file can end the dialog; roots and directories change the current directory and bring the
// pattern back into the field. "~" is expanded only for a root entry, so a sub-directory really
// named "~" is entered by its own name.
Requester::Step Requester::Choose(const std::string& name, int kind) {
  if (kind == ENTRY_FILE) return Finish(name);
  std::string target = kind == ENTRY_ROOT && name == "~" ? Home() : name;
  std::string here = CurrentDirectory();
  if (!ChangeDirectory(target)) {
    ShowInvalidDirectory(target);
  } else if (name == ".." && here.rfind('/') != std::string::npos) {
    // From "/work/tex" this keeps "tex", which Build then makes current in the parent's list; from
    // "/" it keeps nothing.
    left_ = here.substr(here.rfind('/') + 1);
  }
  ShowPattern();
  return Step::AGAIN;
}

Requester::Step Requester::Typed(std::string text) {
  if (text.empty()) text = kAnyName;
  if (text == "~") return Choose("~", ENTRY_ROOT);
  if (text.compare(0, 2, "~/") == 0) text = Home() + text.substr(1);
  size_t slash = text.rfind('/');
  std::string directory = slash == std::string::npos ? "" : text.substr(0, slash + 1);
  std::string name = text.substr(directory.size());
  if (!directory.empty() && !ChangeDirectory(directory)) {
    ShowInvalidDirectory(directory);
    return Step::AGAIN;
  }
  if (name.find_first_of("*?") != std::string::npos) {
    pattern_ = name;
    VarSetString(kVarRequesterPattern, pattern_.c_str());
    ShowPattern();
    return Step::AGAIN;
  }
  if (name.empty()) {
    pattern_ = kAnyName;
    ShowPattern();
    return Step::AGAIN;
  }
  int attributes = DosGetAttributes(name.c_str());
  if (name == "." || name == ".." || (attributes >= 0 && (attributes & DOS_ATTR_DIRECTORY))) {
    return Choose(name, ENTRY_DIRECTORY);
  }
  // A bare name that does not exist gets the extension: "intro" becomes "intro.tex", but an
  // existing "Makefile" stays. A closing dot keeps the extension off: "notes." becomes "notes".
  if (name.find('.') == std::string::npos && attributes < 0) name += ".tex";
  if (name.size() > 1 && name.back() == '.') name.pop_back();
  return Finish(name);
}

Requester::Step Requester::Accept(bool fromList) {
  if (fromList) {
    int current = listInfo_.current;
    if (current >= 0 && current < static_cast<int>(listing_.entries.size())) {
      const DirEntry& entry = listing_.entries[current];
      return Choose(entry.name, entry.kind);
    }
  }
  std::string text = field_;
  // An untouched field stands for the name in pick_, not for its text. Otherwise a listed name
  // shown as "a?b" would be taken for a pattern, because '?' also replaces characters the screen
  // lacks.
  if (text == pick_.text) {
    if (pick_.kind >= 0) return Choose(pick_.name, pick_.kind);
    return Typed(pick_.name);
  }
  return Typed(ScreenToName(text));
}

// start can supply a directory to enter, a name for the field and, through its extension, the
// pattern: "/work/ch1.tex" shows "ch1.tex" in the field and lists by "*.tex".
void Requester::Run(const char* start) {
  std::string directory, name, ext;
  SplitPath(start ? start : "", &directory, &name, &ext);
  if (name.empty() && ext.empty()) {
    pattern_ = VarGetString(kVarRequesterPattern, kAnyName);
    if (pattern_.empty() || pattern_.size() > static_cast<size_t>(kDosNameMax)) {
      pattern_ = kAnyName;
    }
    ShowPattern();
  } else {
    pattern_ = ext.empty() ? kAnyName : "*." + ext;
    std::string whole = ext.empty() ? name : name + "." + ext;
    ShowField(NameToScreen(whole), whole, -1);
  }

  window_.x = window_.y = -1;
  window_.width = kWindowWidth;
  window_.height = kWindowHeight;
  window_.title = title_;
  if (!WindowOpen(&window_, helpTopic_ < 0 ? HELP_DOSREQUEST : helpTopic_)) return;
  if (!directory.empty() && !ChangeDirectory(directory)) ShowInvalidDirectory(directory);

  // Saved and put back so that a requester opened while another runs leaves the outer one's hook
  // working.
  Requester* outer = running_;
  running_ = this;
  int dx = window_.placedX, dy = window_.placedY;
  for (Step step = Step::AGAIN; step == Step::AGAIN;) {
    // Lists again each round, since the last one may have changed the directory, the pattern or
    // the sort order. Showing help stays within a round and keeps the list.
    Read();
    Gadget* end;
    while ((end = DialogRun(&field_gadget_, dx, dy, Hook)) == &help_) ShowHelp(-1);
    if (end == &options_) {
      SortOptionsDialog();
      continue;
    }
    if (!end || end == &cancel_) break;
    bool fromList = end == &list_;
    // The focus stays where the choice was made.
    field_gadget_.attributes = fromList ? 0 : GA_FOCUS;
    list_.attributes = fromList ? GA_FOCUS : 0;
    step = Accept(fromList);
  }
  running_ = outer;
  WindowClose(&window_);
}

}  // namespace

void FileRequester(const char* title, char* result, size_t size, const char* start, int helpTopic) {
  if (!result || size == 0) return;
  result[0] = '\0';
  Requester(title, result, size, helpTopic).Run(start);
}

int IsOpenInSlot(const char* name, const char* directory) {
  std::string path = Joined(directory ? std::string(directory) : CurrentDirectory(), name);
  int slot = FindSlot(path.c_str());
  // Slots count from 0, so adding 1 keeps slot 0 apart from "not open".
  return slot < 0 ? 0 : slot + 1;
}

void SaveFileRequest(char* name, size_t size, const char* start) {
  // Saving chooses a name, not a place to work: the directory the
  // requester walked to would make every later program run ask to change
  // back to the project's.
  std::string here = CurrentDirectory();
  FileRequester("Save File", name, size, start, HELP_SAVEFILE);
  if (!here.empty()) ChangeDirectory(here);
}
