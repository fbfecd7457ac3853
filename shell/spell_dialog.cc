/*
 * Runs hunspell over the buffer's text and lets the user settle unknown words in a dialog.
 * SpellCheckCommand starts the checker, SpellRun::Run masks the lines and lists the misspelled
 * words, CheckLine gets suggestions for a line that may hold one, Ask returns the user's answer
 * and Replace carries it out through the marked region. Words travel to hunspell as UTF-8, while
 * columns and inserted text are in code page 437. The gadgets and listInfo are shared by the calls
 * of Ask, which sets them up again for each word.
 */
#include "shell/spell_dialog.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "core/text/utf8.h"
#include "core/varstore.h"
#include "editor/goto_position.h"
#include "editor/insert_text.h"
#include "editor/view.h"
#include "editor/view_state.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "shell/writing_source.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "ui/dialog.h"
#include "ui/list.h"
#include "ui/list_entries.h"
#include "ui/message_line.h"
#include "ui/msgbox.h"
#include "ui/window.h"
#include "writing/spell_checker.h"
#include "writing/spell_text.h"

std::string SpellPersonalDictionary;

namespace {

// STOP is also what Ask returns when its window cannot open or the dialog ends on no gadget it
// tests for.
enum class Answer { REPLACE, REPLACE_ALL, SKIP, ADD, STOP };

ListInfo listInfo{0, nullptr, 0, 0, 0, 0, 0, 0, 0};
TextItem wordText{nullptr, nullptr, nullptr, 2, 1, 0, 0};
TextItem replaceLabel{nullptr, nullptr, "&Replace", 1, 0, 0, 0};
TextItem replaceAllLabel{nullptr, nullptr, "Replace &All", 1, 0, 0, 0};
TextItem skipLabel{nullptr, nullptr, "&Skip", 1, 0, 0, 0};
TextItem addLabel{nullptr, nullptr, "A&dd", 1, 0, 0, 0};
TextItem stopLabel{nullptr, nullptr, "S&top", 1, 0, 0, 0};
constexpr uint16_t kButton = G_BUTTON | G_ENDS;
// The word on the first row, the suggestions and the buttons below it.
Gadget helpButton{nullptr, nullptr, 56, 6, 0, 0, G_HELP, 0, nullptr, 0};
// The first field links to the gadget defined before, so the chain given to DialogRun starts at
// suggestionList and ends at helpButton.
Gadget stopButton{&helpButton, &stopLabel, 56, 3, 12, 3, kButton, 0, nullptr, 0};
Gadget addButton{&stopButton, &addLabel, 56, 0, 12, 3, kButton, 0, nullptr, 0};
Gadget skipButton{&addButton, &skipLabel, 41, 6, 14, 3, kButton, 0, nullptr, 0};
Gadget replaceAllButton{&skipButton, &replaceAllLabel, 41, 3, 14, 3, kButton, 0, nullptr, 0};
Gadget replaceButton{&replaceAllButton, &replaceLabel, 41, 0, 14, 3, kButton, 0, nullptr, 0};
Gadget suggestionList{&replaceButton, nullptr, 2, 0, 38, 9, G_LIST, 0, &listInfo, 0};
constexpr int kDialogWidth = 70, kDialogHeight = 12;

void Enable(Gadget* g, bool enabled) {
  if (enabled)
    g->attributes &= ~GA_DISABLED;
  else
    g->attributes |= GA_DISABLED;
}

// Gives the word's width in buffer columns, where a character is one byte: "né" has three bytes in
// UTF-8 but two columns.
int Characters(const std::string& utf8) {
  return static_cast<int>(CountUtf8Characters(utf8));
}

// Marks columns [start, end) of line as the region, the cursor at its end.
void MarkWord(uint32_t line, int start, int end) {
  // The word stays in the upper part of the window, where the dialog
  // below it leaves it in sight.
  uint32_t top = View.topLine;
  if (line < top || line > top + View.textRows * 2u / 5u)
    top = line > View.textRows / 5u ? line - View.textRows / 5u : 0;
  int64_t shownLeft = View.leftColumn;
  // Scrolls sideways only when the word passes an edge, leaving up to 40 columns before it: start
  // 100 gives left 60, start 10 gives 0.
  int left = end >= shownLeft + kScreenColumnsForView || start < shownLeft
                 ? std::max(0, start - 40)
                 : static_cast<int>(shownLeft);
  GotoPosition(left, static_cast<int>(top), end, static_cast<int>(line));
  View.markLine = line;
  View.markColumn = static_cast<uint32_t>(start);
  BufferFlags = static_cast<uint16_t>((BufferFlags | BUF_MARK_ACTIVE) & ~BUF_SHIFT_SELECT);
  RedrawMarks = 1;
  RedrawStatus = 1;
  UpdateScreen();
}

void Unmark() {
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawMarks = 1;
}

// The dialog for one word; *chosen is the suggestion picked.
Answer Ask(const Misspelling& miss, int row, std::string* chosen) {
  // Only suggestions that convert to code page 437 are offered, so listInfo.current is an index
  // into texts, not into miss.suggestions.
  std::vector<std::string> texts;
  for (const std::string& s : miss.suggestions) {
    std::string text;
    if (Utf8ToCp437(s, &text)) texts.push_back(text);
  }
  // listInfo borrows these pointers while the dialog runs; they are cleared at the end, before
  // entries goes out of scope.
  ListEntries entries;
  entries.Set(texts);
  listInfo.entries = entries.Pointers();
  listInfo.current = 0;
  listInfo.top = 0;
  bool any = !texts.empty();
  Enable(&replaceButton, any);
  Enable(&replaceAllButton, any);
  Enable(&suggestionList, any);
  // The list has the focus, or Skip when there is nothing to choose.
  suggestionList.attributes =
      static_cast<uint16_t>((suggestionList.attributes & GA_DISABLED) | (any ? GA_FOCUS : 0));
  // The gadgets outlive the call, so the focus flag from the previous word has to be overwritten
  // on both the list and Skip.
  skipButton.attributes = any ? 0 : GA_FOCUS;
  std::string word;
  Utf8ToCp437(miss.word, &word);
  std::string shown = "Unknown word: " + word.substr(0, 30);
  // wordText borrows the characters of shown, which must therefore last through every DrawTexts in
  // the loop.
  wordText.text = shown.c_str();

  // The dialog keeps clear of the marked word: below it, or above it.
  int y =
      row + 2 + kDialogHeight <= 1 + View.textRows ? row + 2 : std::max(1, row - kDialogHeight - 1);
  // With 25 text rows, a word on row 11 gives 11 + 2 + 12 = 25, within 26, so y is 13; on row 20
  // the window goes above, at 7.
  WindowRecord window{
      -1, static_cast<int16_t>(y), kDialogWidth, kDialogHeight, 0, 0, "Spelling", 0, 0, nullptr};
  if (!WindowOpen(&window, HELP_SPELLING)) return Answer::STOP;
  Answer answer = Answer::STOP;
  // Only Help goes round again, which redraws the word; every other end leaves the loop.
  for (;;) {
    DrawTexts(&wordText, window.placedX, window.placedY);
    Gadget* end = DialogRun(&suggestionList, window.placedX, window.placedY + 2, nullptr);
    if (end == &helpButton) {
      ShowHelp(HELP_SPELLING);
      continue;
    }
    if (end == &replaceButton || end == &suggestionList)
      answer = Answer::REPLACE;
    else if (end == &replaceAllButton)
      answer = Answer::REPLACE_ALL;
    else if (end == &skipButton)
      answer = Answer::SKIP;
    else if (end == &addButton)
      answer = Answer::ADD;
    break;
  }
  // Without a valid choice a replace answer becomes SKIP, so that CheckLine does not put an unset
  // string in the word's place.
  if ((answer == Answer::REPLACE || answer == Answer::REPLACE_ALL) && listInfo.current >= 0 &&
      listInfo.current < static_cast<int>(texts.size()))
    *chosen = texts[static_cast<size_t>(listInfo.current)];
  else if (answer == Answer::REPLACE || answer == Answer::REPLACE_ALL)
    answer = Answer::SKIP;
  WindowClose(&window);
  listInfo.entries = nullptr;
  return answer;
}

bool CheckComments() {
  return VarGetWord(kVarSpellFlags) & SPELL_COMMENTS;
}

// As in POSIX locales, LC_ALL goes before LC_MESSAGES and that before LANG; an empty value counts
// as unset. Null leaves the choice to DefaultDictionary.
const char* Language() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = DosGetEnv(name);
    if (value && *value) return value;
  }
  return nullptr;
}

std::string Installed() {
  std::string list;
  for (const std::string& name : InstalledDictionaries()) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none" : list;
}

// Reports a failed start itself, so the caller only has to give up on false.
bool Started(SpellChecker* checker, const std::string& dictionary) {
  switch (checker->Start(dictionary, SpellPersonalDictionary)) {
    case SpellStatus::OK:
      return true;
    case SpellStatus::NOT_INSTALLED:
      MessageBoxF(MSG_OK, HELP_SPELLING, "Spelling",
                  "Spell checking needs the program hunspell.\n"
                  "Install the packages hunspell and hunspell-en-us\n"
                  "(or the dictionary of your language).");
      return false;
    case SpellStatus::NO_DICTIONARY:
      MessageBoxF(MSG_OK, HELP_SPELLING, "Spelling",
                  "hunspell cannot open the dictionary '%s'.\nInstalled dictionaries: %s",
                  dictionary.c_str(), Installed().c_str());
      return false;
    case SpellStatus::FAILED:
      break;
  }
  MessageBoxF(MSG_OK, HELP_SPELLING, "Spelling", "hunspell did not start as expected.");
  return false;
}

// One run from the cursor to the end of the file.
class SpellRun {
 public:
  // The checker is borrowed: it must be started already and outlive the run.
  explicit SpellRun(SpellChecker* checker) : checker_(checker) {}
  // False when hunspell failed on the way.
  bool Run();
  int replaced() const { return replaced_; }

 private:
  // The cursor line comes from LineBuffer, which may hold typing not yet stored in the buffer.
  std::string LineText(uint32_t line) {
    if (line == View.cursorLine) return LineBuffer;
    TextLine text;
    GetLine(line, &text);
    return text;
  }
  // Replaces the word at column start of line (length characters): the
  // region's text gives way to replacement. Returns the change in length.
  int Replace(uint32_t line, int start, int length, const std::string& replacement);
  // Checks one line from column from; false to end the run.
  bool CheckLine(uint32_t line, int from, const std::string& masked);

  SpellChecker* checker_;
  // Keys are the words as hunspell reports them, in UTF-8; values are in code page 437, ready for
  // InsertText.
  std::map<std::string, std::string> always_;  // Replace All
  // The misses of a line are fetched before Add is answered, so a repeat of the word in the same
  // line is passed over by this set.
  std::set<std::string> accepted_;             // Add
  int replaced_ = 0;
  bool stopped_ = false;
  // Tells a hunspell failure from the user's Stop, since CheckLine returns false for both.
  bool failed_ = false;
};

int SpellRun::Replace(uint32_t line, int start, int length, const std::string& replacement) {
  // A word from always_ arrives here without having been marked, so the region is set in any case.
  MarkWord(line, start, start + length);
  if (!InsertText(replacement.data(), replacement.size())) return 0;
  Unmark();
  ++replaced_;
  return static_cast<int>(replacement.size()) - length;
}

bool SpellRun::CheckLine(uint32_t line, int from, const std::string& masked) {
  std::vector<Misspelling> misses;
  if (checker_->Check(masked, &misses) != SpellStatus::OK) {
    failed_ = true;
    return false;
  }
  // miss.column refers to the line as masked, before any replacement here; shift adds up the
  // length changes so far. After a 3-letter word becomes 5 letters, a miss at column 10 is found
  // at 12. This needs the misses in column order.
  int shift = 0;
  for (const Misspelling& miss : misses) {
    int start = miss.column + shift, length = Characters(miss.word);
    // from is a column of the unchanged line too, so it is compared without shift.
    if (miss.column < from || accepted_.count(miss.word)) continue;
    auto always = always_.find(miss.word);
    if (always != always_.end()) {
      shift += Replace(line, start, length, always->second);
      continue;
    }
    MarkWord(line, start, start + length);
    std::string chosen;
    // Computed after MarkWord, which may scroll and puts the cursor on this line; the top text
    // line counts as row 1.
    int row = 1 + static_cast<int>(View.cursorLine - View.topLine);
    switch (Ask(miss, row, &chosen)) {
      case Answer::REPLACE_ALL:
        // Stored before falling through, so later occurrences, even in this line, are replaced
        // without a question.
        always_[miss.word] = chosen;
        [[fallthrough]];
      case Answer::REPLACE:
        shift += Replace(line, start, length, chosen);
        break;
      // Nothing is remembered, so the same word is asked about again at its next place.
      case Answer::SKIP:
        break;
      case Answer::ADD:
        if (checker_->Add(miss.word) != SpellStatus::OK) {
          failed_ = true;
          return false;
        }
        accepted_.insert(miss.word);
        break;
      case Answer::STOP:
        stopped_ = true;
        return false;
    }
  }
  return true;
}

bool SpellRun::Run() {
  // Saved now because each MarkWord moves the cursor, while masked[i] must keep standing for line
  // first + i.
  uint32_t first = View.cursorLine;
  int from = View.cursorColumn;
  SpellLineState state;
  // The lines above the cursor tell whether it stands in math or verbatim text.
  for (uint32_t line = 0; line < first; ++line)
    SpellCheckedText(LineText(line), &state, CheckComments());
  std::vector<std::string> masked;
  for (uint32_t line = first; line <= Arena.lastLine; ++line) {
    std::string text = SpellCheckedText(LineText(line), &state, CheckComments());
    // Blanks keep the columns where cutting would shift them: from 4 turns "teh cat" into four
    // spaces and "cat", still at column 4. The minimum covers a cursor beyond the line's end.
    if (line == first)
      std::fill(text.begin(), text.begin() + std::min<size_t>(from, text.size()), ' ');
    // Converted only after the blanking, which counts one byte per column.
    masked.push_back(Cp437ToUtf8(text));
  }
  // One fast pass finds the misspelled words; only the lines that hold
  // one are looked at again, with suggestions.
  std::set<std::string> words;
  SpellStatus listed = checker_->MisspelledWords(masked, &words, [](size_t done, size_t total) {
    ShowMessage(MSG_KIND_INFO, "Checking spelling: %u%%",
                static_cast<unsigned>(total ? done * 100 / total : 100));
  });
  // No text has been replaced yet, so this failure needs no clean-up here.
  if (listed != SpellStatus::OK) return false;
  for (size_t i = 0; i < masked.size() && !words.empty(); ++i) {
    if (!MayHoldMisspelling(masked[i], words)) continue;
    // Replacements change only the line being checked: the others keep
    // their columns.
    if (!CheckLine(first + static_cast<uint32_t>(i), i == 0 ? from : 0, masked[i])) break;
  }
  // The user's Stop counts as success, and replacements made before it stay.
  return !failed_;
}

}  // namespace

// A setting that is not empty wins; otherwise DefaultDictionary chooses from Language(), which may
// be null.
std::string SpellDictionaryInUse() {
  std::string chosen = VarGetString(kVarSpellDictionary);
  return chosen.empty() ? DefaultDictionary(Language()) : chosen;
}

int SpellCheckCommand(int) {
  std::string dictionary = SpellDictionaryInUse();
  SpellChecker checker;
  if (!Started(&checker, dictionary)) return 1;
  SpellRun run(&checker);
  bool ok = run.Run();
  checker.Stop();
  // Skip, Stop or a refused insertion leaves the last word marked.
  Unmark();
  RedrawAll = 1;
  // The text is drawn first, so that the message stays on the status line.
  UpdateScreen();
  if (!ok)
    MessageBoxF(MSG_OK, HELP_SPELLING, "Spelling",
                "hunspell stopped answering or gave an answer\nthat cannot be read. "
                "Spell checking ended.");
  else
    ShowMessage(MSG_KIND_INFO, "Spell checking done (%d replaced)", run.replaced());
  return 1;
}
