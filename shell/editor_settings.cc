/*
 * Runs the settings dialog over one static set of gadgets and writes the answers back.
 * EditorSettingsDialog loads the stored variables, View, BufferFlags and the editor options into
 * the gadgets, repeats the dialog until it gets a valid answer or a cancel, and only then lets
 * Apply and DictionaryChoice store everything. The gadgets share info records at file scope, so
 * these must be filled before the dialog runs and read before the text buffers and dictionary
 * entries behind them go. EditorSettingsCommand wraps this with the change of profile and the
 * repainting.
 */
#include "shell/editor_settings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/heap.h"
#include "core/varstore.h"
#include "editor/editor_options.h"
#include "editor/flag_indicators.h"
#include "editor/status_line.h"
#include "editor/view.h"
#include "editor/view_state.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "shell/change_profile.h"
#include "shell/idle_info.h"
#include "shell/menu_bar_draw.h"
#include "shell/periodic_save.h"
#include "shell/spell_dialog.h"
#include "storage/buffer.h"
#include "ui/colour_setup.h"
#include "ui/dialog.h"
#include "ui/list.h"
#include "ui/list_entries.h"
#include "ui/msgbox.h"
#include "ui/strip_blanks.h"
#include "ui/window.h"
#include "writing/spell_checker.h"

namespace {

// Longest directory or pattern text, without its terminator: the buffers behind directoryInfo and
// patternsInfo need kTextLimit + 1 bytes.
constexpr int kTextLimit = 124;

// The template keeps its state between openings; the values are set anew
// each time.
StringInfo wrapInfo{nullptr, 17, 0};
StringInfo tabInfo{nullptr, 17, 0};
StringInfo directoryInfo{nullptr, kTextLimit, 0};
StringInfo patternsInfo{nullptr, kTextLimit, 0};
// Six characters, not five: a stored 40000 shows as -25536, and five would
// cut it to -2553, which confirming the dialog would then store.
StringInfo levelInfo{nullptr, 6, 0};
StringInfo backupInfo{nullptr, 4, 0};
ListInfo dictionaryInfo{};

TextItem wrapLabel{nullptr, nullptr, "&Word Wrap Column:", 0, -1, 0, 0};
TextItem tabLabel{nullptr, nullptr, "&Tabstops:", 0, -1, 0, 0};
TextItem directoryLabel{nullptr, nullptr, "Initial &Directory:", 0, -1, 0, 0};
TextItem patternsLabel{nullptr, nullptr, "Temporary &Files:", 0, -1, 0, 0};
TextItem levelLabel{nullptr, nullptr, "&Error Level:", -12, 0, 0, 0};
TextItem minutesText{nullptr, nullptr, "min", 5, 0, 0, 0};
TextItem backupLabel{&minutesText, nullptr, "&Periodic Backup:", -16, 0, 0, 0};
TextItem dictionaryLabel{nullptr, nullptr, "Dictionar&y:", -13, 0, 0, 0};
TextItem commentsLabel{nullptr, nullptr, "Check Comme&nts", 4, 0, 0, 0};
TextItem changeLabel{nullptr, nullptr, "&Change ini-file...", 1, 0, 0, 0};
TextItem colourLabel{nullptr, nullptr, "Color &Setup...", 1, 0, 0, 0};

// One check box and the bit it stands for. Which word holds the bit depends on the table:
// BufferFlags for kFlagBoxes, EditorOptions() for kOptionBoxes.
struct FlagBox {
  const char* label;
  uint16_t bit;
};
// In the dialog's order; Insert Mode shows Overwrite inverted.
constexpr FlagBox kFlagBoxes[] = {
    {"&Indent", BUF_AUTO_INDENT},      {"&Auto Save", BUF_AUTO_SAVE},
    {"Insert &Mode", BUF_OVERWRITE},   {"&Backup", BUF_BACKUP},
    {"E&xpand Tabs", BUF_EXPAND_TABS}, {"T&rack Files", BUF_TRACK_FILES},
    {"Track &Lines", BUF_TRACK_LINES}, {"Display Mem&ory", BUF_DISPLAY_MEMORY},
};
constexpr int kFlagBoxCount = sizeof kFlagBoxes / sizeof kFlagBoxes[0];

// Below them the options kept in kVarEditorOptions; Color Source shows
// the plain-source bit inverted.
constexpr FlagBox kOptionBoxes[] = {
    {"Color So&urce", OPT_PLAIN_SOURCE},
    {"Common &Keys", OPT_COMMON_KEYS},
};
constexpr int kOptionBoxCount = sizeof kOptionBoxes / sizeof kOptionBoxes[0];

// The gadgets form one linked list from wrap to help: the four text fields, the flag boxes, the
// option boxes, level, backup, the two buttons, comments, dictionary, then OK, Cancel and Help.
// Members point at each other, so a copy would still lead into the original; use the one object
// SettingsTemplate returns.
struct Template {
  Template() {
    for (int i = 0; i < kFlagBoxCount; ++i) {
      flagLabels[i] = TextItem{nullptr, nullptr, kFlagBoxes[i].label, 4, 0, 0, 0};
      // Each box links to the next, and the last one to the first option box, which keeps the
      // chain whole when the table grows.
      flags[i] = Gadget{i + 1 < kFlagBoxCount ? &flags[i + 1] : &options[0],
                        &flagLabels[i],
                        32,
                        static_cast<int16_t>(2 + i),
                        static_cast<int16_t>(4 + std::strlen(kFlagBoxes[i].label)),
                        1,
                        G_CHECK | G_TOGGLE,
                        0,
                        nullptr,
                        0};
    }
    // The option boxes continue the column: eight flag boxes take rows 2 to 9, these two rows 10
    // and 11. Level sits at the fixed row 13, so beyond one more box in either table the rows
    // below must move too.
    for (int i = 0; i < kOptionBoxCount; ++i) {
      optionLabels[i] = TextItem{nullptr, nullptr, kOptionBoxes[i].label, 4, 0, 0, 0};
      options[i] = Gadget{i + 1 < kOptionBoxCount ? &options[i + 1] : &level,
                          &optionLabels[i],
                          32,
                          static_cast<int16_t>(2 + kFlagBoxCount + i),
                          static_cast<int16_t>(4 + std::strlen(kOptionBoxes[i].label)),
                          1,
                          G_CHECK | G_TOGGLE,
                          0,
                          nullptr,
                          0};
    }
  }
  TextItem flagLabels[kFlagBoxCount];
  TextItem optionLabels[kOptionBoxCount];
  Gadget help{nullptr, nullptr, 42, 19, 0, 0, G_HELP, 0, nullptr, 0};
  Gadget cancel{&help, nullptr, 30, 19, 0, 0, G_CANCEL, 0, nullptr, 0};
  Gadget ok{&cancel, nullptr, 2, 19, 0, 0, G_OK, 0, nullptr, 0};
  // The spelling dictionary: the language's, or one of those installed.
  Gadget dictionary{&ok, &dictionaryLabel, 15, 18, 20, 1, G_DROPDOWN, 0, &dictionaryInfo, 0};
  Gadget comments{&dictionary, &commentsLabel, 32, 17, 19, 1, G_CHECK | G_TOGGLE, 0, nullptr, 0};
  Gadget colour{&comments, &colourLabel, 2, 13, 22, 3, G_BUTTON | G_ENDS, 0, nullptr, 0};
  Gadget change{&colour, &changeLabel, 2, 10, 22, 3, G_BUTTON | G_ENDS, 0, nullptr, 0};
  Gadget backup{&change, &backupLabel, 42, 15, 5, 1, G_STRING | G_INTEGER | G_NOFRAME,
                0,       &backupInfo,  0};
  Gadget level{&backup, &levelLabel, 42, 13, 5, 1, G_STRING | G_INTEGER | G_NOFRAME,
               0,       &levelInfo,  0};
  Gadget flags[kFlagBoxCount];
  Gadget options[kOptionBoxCount];
  Gadget patterns{&flags[0], &patternsLabel, 2, 9, 22, 1, G_STRING | G_NOFRAME,
                  0,         &patternsInfo,  0};
  Gadget directory{&patterns, &directoryLabel, 2, 7, 22, 1, G_STRING | G_NOFRAME,
                   0,         &directoryInfo,  0};
  Gadget tab{&directory, &tabLabel, 2, 5, 17, 1, G_STRING | G_INTEGER | G_NOFRAME, 0, &tabInfo, 0};
  Gadget wrap{&tab,     &wrapLabel, 2, 3, 17, 1, G_STRING | G_INTEGER | G_NOFRAME,
              GA_FOCUS, &wrapInfo,  0};
};

// "(language)" and the installed dictionaries; the entries live while the
// dialog runs.
class DictionaryChoice {
 public:
  DictionaryChoice() {
    names_ = InstalledDictionaries();
    std::string stored = VarGetString(kVarSpellDictionary);
    // A stored dictionary that is no longer installed is still listed; otherwise "(language)"
    // would be selected and confirming the dialog would drop the user's choice.
    if (!stored.empty() && std::find(names_.begin(), names_.end(), stored) == names_.end())
      names_.push_back(stored);
    std::vector<std::string> texts = {"(language)"};
    texts.insert(texts.end(), names_.begin(), names_.end());
    entries_.Set(std::move(texts));
    dictionaryInfo.entries = entries_.Pointers();
    dictionaryInfo.current = 0;
    for (size_t i = 0; i < names_.size(); ++i) {
      // Entry 0 is "(language)", so names_[i] is entry i + 1: with two names and the second one
      // stored, current becomes 2, and Apply takes names_[1] again.
      if (names_[i] == stored) dictionaryInfo.current = static_cast<int16_t>(i + 1);
    }
    dictionaryInfo.top = 0;
  }
  // dictionaryInfo is static and outlives entries_, so its pointer is cleared here.
  ~DictionaryChoice() { dictionaryInfo.entries = nullptr; }
  // Entry 0, or an index outside the list, empties the variable, which the constructor shows as
  // "(language)".
  void Apply() const {
    int chosen = dictionaryInfo.current;
    if (chosen <= 0 || chosen > static_cast<int>(names_.size()))
      VarSet(kVarSpellDictionary, nullptr, 0);
    else
      VarSetString(kVarSpellDictionary, names_[static_cast<size_t>(chosen - 1)].c_str());
  }

 private:
  std::vector<std::string> names_;
  ListEntries entries_;
};

Template& SettingsTemplate() {
  static Template t;
  return t;
}

// strncpy writes no terminator when the text fills the limit, so one is set by hand; longer texts
// are cut to kTextLimit characters.
void FillText(char* buffer, int id) {
  std::strncpy(buffer, VarGetString(id), kTextLimit);
  buffer[kTextLimit] = '\0';
}

// An empty text empties its slot; any other is stored with its terminator.
void StoreText(int id, char* text) {
  if (StripLeadingBlanks(text) < 0)
    VarSet(id, nullptr, 0);
  else
    VarSet(id, text, std::strlen(text) + 1);
}

// The state a flag box shows for the given flags. Apply must invert the same bit on the way back,
// or each confirmed dialog would flip the overwrite mode.
bool IsOn(const FlagBox& box, uint16_t flags) {
  bool set = flags & box.bit;
  return box.bit == BUF_OVERWRITE ? !set : set;
}

void Tick(Gadget& g, bool on) {
  if (on)
    g.flags |= G_SELECTED;
  else
    g.flags &= ~G_SELECTED;
}

void Apply(Template& t) {
  StoreText(kVarInitialDirectory, directoryInfo.buffer);
  StoreText(kVarTempTexFiles, patternsInfo.buffer);
  VarSetWord(kVarErrorLevel, static_cast<uint16_t>(levelInfo.value));
  // Relies on the range check in EditorSettingsDialog: a negative number of minutes would turn
  // into a huge unsigned interval here. Zero minutes removes the variable instead of storing 0.
  uint32_t ticks = static_cast<uint32_t>(backupInfo.value) * kTicksPerMinute;
  if (ticks)
    VarSetLong(kVarPeriodicSave, ticks);
  else
    VarSet(kVarPeriodicSave, nullptr, 0);
  for (int i = 0; i < kFlagBoxCount; ++i) {
    bool ticked = t.flags[i].flags & G_SELECTED;
    // Insert Mode ticked gives set = false, which clears BUF_OVERWRITE; unticked sets it.
    bool set = kFlagBoxes[i].bit == BUF_OVERWRITE ? !ticked : ticked;
    if (set)
      BufferFlags |= kFlagBoxes[i].bit;
    else
      BufferFlags &= static_cast<uint16_t>(~kFlagBoxes[i].bit);
  }
  // Starts from the current options so that bits without a box here survive; the spelling flags
  // below are treated the same way.
  uint16_t options = EditorOptions();
  for (int i = 0; i < kOptionBoxCount; ++i) {
    bool ticked = t.options[i].flags & G_SELECTED;
    bool set = kOptionBoxes[i].bit == OPT_PLAIN_SOURCE ? !ticked : ticked;
    options = static_cast<uint16_t>(set ? options | kOptionBoxes[i].bit : options & ~kOptionBoxes[i].bit);
  }
  SetEditorOptions(options);
  View.wrapColumn = static_cast<uint16_t>(wrapInfo.value);
  View.tabWidth = static_cast<uint16_t>(tabInfo.value);
  uint16_t spelling = VarGetWord(kVarSpellFlags) & ~SPELL_COMMENTS;
  if (t.comments.flags & G_SELECTED) spelling |= SPELL_COMMENTS;
  VarSetWord(kVarSpellFlags, spelling);
}

}  // namespace

// When a buffer cannot be allocated or the window does not open, nothing is stored and the result
// is 0, just as after a cancel.
int EditorSettingsDialog() {
  auto* directory = static_cast<char*>(MemAlloc(kTextLimit + 1));
  auto* patterns = static_cast<char*>(MemAlloc(kTextLimit + 1));
  int result = 0;
  if (directory && patterns) {
    Template& t = SettingsTemplate();
    FillText(directory, kVarInitialDirectory);
    FillText(patterns, kVarTempTexFiles);
    directoryInfo.buffer = directory;
    patternsInfo.buffer = patterns;
    // The signed cast shows a stored 40000 as -25536; the cast to uint16_t in Apply turns it back
    // into 40000.
    levelInfo.value = static_cast<int16_t>(VarGetWord(kVarErrorLevel));
    // Ticks are shown as whole minutes, any remainder dropped.
    backupInfo.value = static_cast<int32_t>(VarGetLong(kVarPeriodicSave)) / kTicksPerMinute;
    wrapInfo.value = View.wrapColumn;
    tabInfo.value = View.tabWidth;
    for (int i = 0; i < kFlagBoxCount; ++i) Tick(t.flags[i], IsOn(kFlagBoxes[i], BufferFlags));
    for (int i = 0; i < kOptionBoxCount; ++i) {
      bool set = EditorOptions() & kOptionBoxes[i].bit;
      Tick(t.options[i], kOptionBoxes[i].bit == OPT_PLAIN_SOURCE ? !set : set);
    }
    if (VarGetWord(kVarSpellFlags) & SPELL_COMMENTS)
      t.comments.flags |= G_SELECTED;
    else
      t.comments.flags &= ~G_SELECTED;
    // Must exist before DialogRun, which needs the list entries, and live until its own Apply has
    // read the choice.
    DictionaryChoice dictionaries;

    WindowRecord window{};
    window.x = window.y = -1;
    window.width = 52;
    window.height = 23;
    window.title = "Editor Settings";
    if (WindowOpen(&window, HELP_SETTINGS)) {
      Gadget* end;
      for (;;) {
        // Help and a refused interval run the dialog again without refilling the gadgets, so what
        // the user has entered so far is not overwritten by the stored values.
        end = DialogRun(&t.wrap, window.placedX, window.placedY, nullptr);
        if (end == &t.help) {
          ShowHelp(-1);
          continue;
        }
        // An interval out of range is refused, and the dialog stays.
        bool confirmed = end && end != &t.cancel;
        // Checked for every way out that stores the settings, the two buttons included; a cancel
        // passes even with a bad number in the field.
        if (confirmed && (backupInfo.value < 0 || backupInfo.value > kPeriodicSaveMinutesMax)) {
          ErrorBox(HELP_SETTINGS, "Periodic Backup: give 0 to %d minutes\n(0: none).",
                   kPeriodicSaveMinutesMax);
          continue;
        }
        break;
      }
      WindowClose(&window);
      if (end && end != &t.cancel) {
        Apply(t);
        dictionaries.Apply();
        if (end == &t.change) result = 1;
        // Comes last, with the window closed and the settings already stored.
        if (end == &t.colour) ColourSetup();
      }
    }
  }
  MemFree(directory);
  MemFree(patterns);
  return result;
}

int EditorSettingsCommand(int) {
  // ChangeProfile runs only when the dialog returned 1. With NO_NAME just the flag indicators are
  // refreshed, since the settings applied before may have changed them; every other outcome, a
  // cancelled dialog included, falls through to the full repaint.
  if (EditorSettingsDialog() == 1 && ChangeProfile() == ChangeResult::NO_NAME) {
    ShowFlags();
    return 1;
  }
  // The mouse pointer stays hidden until the text, status line, menu bar and idle info are all
  // drawn.
  MouseHide();
  RedrawAll = RedrawMarks = 1;
  UpdateScreen();
  ShowStatus(true);
  DrawMenuBar(true);
  ShowIdleInfo(1);
  MouseShow();
  ShowFlags();
  return 1;
}
