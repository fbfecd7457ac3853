// File slots: activating them, switching with Next, Previous and Last,
// loading by name, the fallback and closing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/varstore.h"
#include "editor/clear_buffer.h"
#include "editor/current_line.h"
#include "editor/editor_event.h"
#include "editor/file_slots.h"
#include "editor/flag_indicators.h"
#include "editor/load_document.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "editor/slot_switching.h"
#include "editor/status_line.h"
#include "editor/undo_commands.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "storage/virtual_file.h"
#include "tests/support/file_fixture.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/unprivileged.h"
#include "ui/palette.h"

namespace {

using Strings = std::vector<std::string>;

// Counts calls of ShowFlagsHook. It is a global that outlives a single test, so SetUp sets it back
// to 0 and the tests merely ask whether it has grown.
int flagRedraws = 0;

// Fixture for tests that work on the real slot variables and files in a temporary folder. Boxes
// are answered in advance: Answer() queues a key before the call that will ask, and without one
// the box takes its default, as Return would.
class FileSlotsTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    View.textRows = 23;
    flagRedraws = 0;
    ShowFlagsHook = [] { ++flagRedraws; };
  }
  void TearDown() override {
    // The hook goes before the base class tears down, so nothing done there can still reach this
    // test's counter.
    ShowFlagsHook = nullptr;
    FileFixture::TearDown();
  }

  // Puts a file with these lines into slot, which is not activated.
  std::string Slot(int slot, const std::string& name, const Strings& lines) {
    // Every line gets a CR LF end, the last one too; an empty list makes an empty file. Just the
    // path variable is set, so the slot has neither image nor view until it is activated.
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    dir.Write(name, bytes);
    std::string path = dir.File(name);
    VarSetString(kVarSlotPath + slot, path.c_str());
    return path;
  }
  std::string Shown() const { return BufferFullName() ? BufferFullName() : ""; }
  bool SlotEmpty(int slot) const {
    // A slot counts as empty when its path, its image name and its view are all unset; a leftover
    // in one of the three would show up here.
    return !VarGet(kVarSlotPath + slot, nullptr) && !VarGet(kVarSlotVirtualFile + slot, nullptr) &&
           !VarGet(kVarSlotView + slot, nullptr);
  }
  // The view as the slot's id keeps it.
  std::vector<int> KeptView(int slot) const {
    // Without a stored view p is null and the loop ends before VarLength is asked, so an empty
    // vector stands for "no view kept".
    std::vector<int> bytes;
    auto* p = static_cast<const uint8_t*>(VarGet(kVarSlotView + slot, nullptr));
    for (size_t i = 0; p && i < VarLength(kVarSlotView + slot); ++i) bytes.push_back(p[i]);
    return bytes;
  }
  // What the switching commands find when the shell calls them.
  bool Next() {
    // The view has to be stored while the old slot is still current, since SaveViewState files it
    // under currentSlot. Tests that check the cursor after coming back depend on this step.
    SaveViewState();
    return NextFile();
  }
};

TEST_F(FileSlotsTest, SlotsTwoAndSevenAlternateWithNextAndLast) {
  std::string two = Slot(2, "two.tex", {"two"});
  std::string seven = Slot(7, "seven.tex", {"seven", "second line", "third line"});
  // Both numbers start at 7, so the first switch has to set previousSlot correctly by itself: Next
  // runs on past the last slot, wraps to 0 and stops at 2, leaving current 2 and previous 7.
  currentSlot = previousSlot = 7;
  ASSERT_TRUE(OpenSlotOrAny(7));
  ASSERT_EQ(Shown(), seven);
  ASSERT_FALSE(VarGetString(kVarSlotVirtualFile + 7)[0] == '\0') << "a loaded slot gets its image";
  GotoPosition(0, 0, 4, 2);
  Edit(1, "changed line");

  // The changed buffer is saved (the box's Yes) before the switch.
  ASSERT_TRUE(Next());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Buffer has been modified"), std::string::npos) << boxes[0];
  EXPECT_EQ(Shown(), two);
  EXPECT_EQ(Lines(), Strings({"two"}));
  EXPECT_EQ(currentSlot, 2);
  EXPECT_EQ(previousSlot, 7);

  // From 2 the next used slot upwards is 7. The text could have come from the saved file, but the
  // cursor and the undo history could not.
  ASSERT_TRUE(Next());
  EXPECT_EQ(Shown(), seven);
  EXPECT_EQ(Lines(), Strings({"seven", "changed line", "third line"}));
  EXPECT_EQ(View.cursorLine, 2);
  EXPECT_EQ(View.cursorColumn, 4);
  EXPECT_EQ(previousSlot, 2);
  EXPECT_TRUE(CanUndo()) << "switching back restores the image, history and all";

  // Slot 7 is shown with 2 as the previous one, so three alternations give 2, 7, 2 and end with
  // current 2 and previous 7. Nothing is modified any more, hence still the one box from the first
  // switch.
  for (const std::string& expected : {two, seven, two}) {
    ASSERT_TRUE(AlternateFile());
    EXPECT_EQ(Shown(), expected);
  }
  EXPECT_EQ(currentSlot, 2);
  EXPECT_EQ(previousSlot, 7);
  EXPECT_EQ(boxes.size(), 1u) << boxes.back();
}

// The size of slot's image on disk; -1 when it has none.
long ImageSize(int slot) {
  // Three results matter to the callers: -1 for no image name or no file, 0 for an image that is
  // named but not yet written, and a positive size once it holds text.
  struct stat image;
  if (!*VarGetString(kVarSlotVirtualFile + slot)) return -1;
  if (stat(VarGetString(kVarSlotVirtualFile + slot), &image) != 0) return -1;
  return static_cast<long>(image.st_size);
}

// Moves a file's stamp back to seconds, as another program writing it does.
void MoveStamp(const std::string& path, time_t seconds) {
  // Sets access and modification time alike. Tests pass a time long past, so the stamp differs
  // from that of the load even when load and rewrite happen within the same clock tick.
  struct utimbuf times {
    seconds, seconds
  };
  utime(path.c_str(), &times);
}

TEST_F(FileSlotsTest, AnImageIsWrittenWhenTheSlotIsLeftNotWhenItIsLoadedOrSaved) {
  Slot(2, "two.tex", {"two"});
  std::string seven = Slot(7, "seven.tex", {"seven", "second line", "third line"});
  currentSlot = previousSlot = 7;
  ASSERT_TRUE(OpenSlotOrAny(7));
  EXPECT_EQ(ImageSize(7), 0) << "named at once, written later";
  GotoPosition(0, 0, 1, 1);
  SaveViewState();
  ASSERT_TRUE(OpenSlotOrAny(7));
  EXPECT_EQ(ImageSize(7), 0) << "shown again, the arena is kept as it is";
  EXPECT_EQ(View.cursorLine, 1) << "at the kept view";

  // The first change writes the text as loaded; the save writes nothing.
  Edit(1, "a changed second line");
  // The size with the loaded text alone is the yardstick for the next two steps: equal after the
  // save, larger once the slot is left and the history is written along.
  long loaded = ImageSize(7);
  EXPECT_GT(loaded, 0);
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(ImageSize(7), loaded);
  GotoPosition(0, 0, 3, 2);

  // Leaving the slot writes the saved text with its history.
  ASSERT_TRUE(Next());
  EXPECT_EQ(Shown(), dir.File("two.tex"));
  EXPECT_GT(ImageSize(7), loaded);
  ASSERT_TRUE(Next());
  EXPECT_EQ(Shown(), seven);
  EXPECT_EQ(Lines(), Strings({"seven", "a changed second line", "third line"}));
  EXPECT_EQ(View.cursorLine, 2);
  EXPECT_EQ(View.cursorColumn, 3);
  ASSERT_TRUE(CanUndo()) << "the history of the saved change came along";
  // Undoing after the return proves that the history in the image is usable, not just present: the
  // line goes back to its text before the saved edit.
  Undo();
  EXPECT_EQ(Lines()[1], "second line");
  // The message after << is evaluated on failure alone, so boxes[0] is not touched when the list
  // is empty.
  EXPECT_TRUE(boxes.empty()) << boxes[0];
}

TEST_F(FileSlotsTest, AnOwedImageKeepsTheStampOfTheLoad) {
  std::string path = Slot(3, "doc.tex", {"as loaded"});
  Slot(4, "other.tex", {"other"});
  currentSlot = 3;
  ASSERT_TRUE(OpenSlotOrAny(3));
  // Changed on disk while shown: activating the slot again does not keep
  // the arena but asks, as the image of the load would.
  dir.Write("doc.tex", "changed on disk\r\n");
  MoveStamp(path, 1000000000);
  // The answer must be queued before the call, because the question is asked and answered inside
  // OpenSlotOrAny.
  Answer("n");
  ASSERT_TRUE(OpenSlotOrAny(3));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("File has been modified."), std::string::npos) << boxes[0];
  EXPECT_EQ(Lines(), Strings({"as loaded"})) << "No: the image";

  // A change kept unsaved on the way out keeps the stamp of the load: a
  // change on disk since then is asked about, and the question says that
  // the edits go with Yes.
  boxes.clear();
  // Starts over from the disk: LoadDocument reads "changed on disk" with the stamp 1000000000, and
  // SaveVirtualFileLater leaves the image owed again, so the edit below is what causes it to be
  // written.
  currentSlot = 3;
  ASSERT_TRUE(LoadDocument(path.c_str()));
  ASSERT_TRUE(SaveVirtualFileLater());
  Edit(0, "typed");
  Answer("n");
  ASSERT_TRUE(Next());
  EXPECT_EQ(Shown(), dir.File("other.tex"));
  // The stamp moves while the slot is in the background. It now differs from the 1000000000 seen
  // at the load, which is what brings up the second question.
  MoveStamp(path, 1100000000);
  Answer("y");
  // Next wraps from 4 to 3. Yes takes the text from the disk and drops "typed"; box 0 was the save
  // question on the way out, box 1 is this one.
  ASSERT_TRUE(Next());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find("discard the changes"), std::string::npos) << boxes[1];
  EXPECT_EQ(Lines(), Strings({"changed on disk"}));
}

// x typed where the cursor is: the cursor line changes, the arena not yet.
void TypeX() {
  ConsoleEvent typed{};
  typed.key = 0x2D78;
  EditorEvent(&typed);
}

TEST_F(FileSlotsTest, NoToTheSaveQuestionKeepsTheEditsInTheSlot) {
  std::string path = Slot(3, "doc.tex", {"as loaded", "two"});
  Slot(4, "other.tex", {"other"});
  currentSlot = 3;
  ASSERT_TRUE(OpenSlotOrAny(3));
  Edit(0, "edited");
  View.cursorLine = 1;
  LoadCurrentLine();
  TypeX();
  // The first pass leaves the slot with Next, the second with AlternateFile; both come back with
  // Next, which wraps from 4 to 3. The second pass also shows that edits restored from an image
  // can be kept that way again.
  for (int way = 0; way < 2; ++way) {
    Answer("n");
    ASSERT_TRUE(way == 0 ? Next() : AlternateFile());
    ASSERT_EQ(Shown(), dir.File("other.tex"));
    // The flag describes the buffer now shown, which is unchanged; the edits of slot 3 are tracked
    // with its image instead.
    EXPECT_FALSE(BufferFlags & BUF_MODIFIED);
    EXPECT_TRUE(VirtualFileModified(3)) << "the slot's image holds the edits";
    ASSERT_TRUE(Next());
    EXPECT_EQ(Lines(), Strings({"edited", "xtwo"})) << "nothing of the edits is lost";
    EXPECT_TRUE(BufferFlags & BUF_MODIFIED) << "still unsaved";
    EXPECT_EQ(dir.Read("doc.tex"), "as loaded\r\ntwo\r\n");
  }
  // Their history came along: Undo takes the typed x back, then the edit.
  Undo();
  // The typed line became an undo step of its own when it was stored, so two calls are needed: the
  // first gives "edited", "two" and the second the text as loaded.
  Undo();
  EXPECT_EQ(Lines(), Strings({"as loaded", "two"}));
}

TEST_F(FileSlotsTest, ATypedLineSavedWithTheImageOwedWritesNoImage) {
  std::string path = Slot(5, "doc.tex", {"first", "second"});
  Slot(6, "other.tex", {"other"});
  currentSlot = 5;
  ASSERT_TRUE(OpenSlotOrAny(5));
  TypeX();
  // Makes sure the x is still in the line buffer alone; otherwise the save would not exercise the
  // storing of a dirty line.
  ASSERT_TRUE(BufferFlags & BUF_LINE_DIRTY);
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "xfirst\r\nsecond\r\n");
  EXPECT_EQ(Lines(), Strings({"xfirst", "second"}));
  EXPECT_FALSE(BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY));
  EXPECT_EQ(ImageSize(5), 0) << "the text as loaded was never needed";

  // The stored line is a step of its own; undone and kept unsaved on the
  // way out, the way back brings the undone text with its history.
  Undo();
  // The file now holds "xfirst" and the buffer "first", so undoing past the save leaves the buffer
  // modified and the way out asks again.
  EXPECT_EQ(Lines()[0], "first");
  Answer("n");
  ASSERT_TRUE(Next());
  ASSERT_TRUE(Next());
  EXPECT_EQ(Shown(), path);
  EXPECT_EQ(Lines(), Strings({"first", "second"}));
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
  // Redo works after the round trip, so the image carries the undone steps as well as those that
  // can still be undone.
  Redo();
  EXPECT_EQ(Lines(), Strings({"xfirst", "second"}));
}

TEST_F(FileSlotsTest, ATypedLineWhoseSaveFailsIsStoredAfterTheImageIsWritten) {
  std::string path = Slot(5, "doc.tex", {"first", "second"});
  Slot(6, "other.tex", {"other"});
  currentSlot = 5;
  ASSERT_TRUE(OpenSlotOrAny(5));
  TypeX();
  // A folder in the way of the new file: the save fails.
  ASSERT_EQ(mkdir((path + ".pwsave").c_str(), 0755), 0);
  // Closes the error box. The save has already failed by then and the document on disk is
  // untouched.
  Answer(KEY_ESC);
  EXPECT_FALSE(SaveFile(SAVE_ALWAYS));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("System Error"), std::string::npos) << boxes[0];
  EXPECT_EQ(dir.Read("doc.tex"), "first\r\nsecond\r\n");
  EXPECT_EQ(Lines(), Strings({"xfirst", "second"}));
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED) << "stored, as a failed save always left it";
  EXPECT_FALSE(BufferFlags & BUF_LINE_DIRTY);
  // Unlike after a successful save, the buffer now differs from the disk, so the text as loaded
  // had to be written out before the line was stored.
  EXPECT_GT(ImageSize(5), 0);

  // The change kept unsaved on the way out comes back with its history.
  Answer("n");
  ASSERT_TRUE(Next());
  ASSERT_TRUE(Next());
  EXPECT_EQ(Lines(), Strings({"xfirst", "second"}));
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
  EXPECT_TRUE(CanUndo());
}

TEST_F(FileSlotsTest, WithOneSlotThereIsNoAlternateBuffer) {
  std::string only = Slot(4, "only.tex", {"only"});
  currentSlot = previousSlot = 4;
  ASSERT_TRUE(OpenSlotOrAny(4));
  // The box list is cleared on each pass, so the count of 1 holds for each command by itself. A
  // failed switch must leave both the buffer and currentSlot as they were.
  for (bool (*command)() : {NextFile, PreviousFile, AlternateFile}) {
    boxes.clear();
    EXPECT_FALSE(command());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No Alternate Buffer"), std::string::npos) << boxes[0];
    EXPECT_EQ(Shown(), only);
    EXPECT_EQ(currentSlot, 4);
  }
}

TEST_F(FileSlotsTest, ARefusedSaveCancelsTheSwitch) {
  Slot(1, "a.tex", {"a"});
  Slot(2, "b.tex", {"b"});
  currentSlot = 1;
  ASSERT_TRUE(OpenSlotOrAny(1));
  Edit(0, "changed");
  // Escape cancels the save question. The second pass starts from the same unsaved edit, which
  // also shows that the first cancellation changed nothing.
  for (bool (*command)() : {NextFile, PreviousFile}) {
    Answer(KEY_ESC);
    EXPECT_FALSE(command());
    EXPECT_EQ(currentSlot, 1);
    EXPECT_EQ(Lines(), Strings({"changed"}));
    EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
  }
}

TEST_F(FileSlotsTest, ADeletedFileWhoseCreationIsDeclinedFreesItsSlot) {
  std::string a = Slot(1, "a.tex", {"a"});
  std::string gone = Slot(3, "gone.tex", {"gone"});
  std::string c = Slot(5, "c.tex", {"c"});
  currentSlot = 1;
  ASSERT_TRUE(OpenSlotOrAny(1));
  ASSERT_EQ(unlink(gone.c_str()), 0);

  // Escape declines. The default would be Yes and would create gone.tex again, so the answer has
  // to be given explicitly.
  Answer(KEY_ESC);
  ASSERT_TRUE(Next());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("'" + gone + "'"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("File does not exist"), std::string::npos);
  EXPECT_NE(boxes[0].find("Create?"), std::string::npos);
  EXPECT_TRUE(SlotEmpty(3));
  EXPECT_EQ(Shown(), c) << "the next slot in order";
  EXPECT_EQ(currentSlot, 5);
  EXPECT_EQ(access(gone.c_str(), F_OK), -1) << "nothing was created";
}

TEST_F(FileSlotsTest, AMissingCurrentSlotFallsBackToTheNextInOrder) {
  std::string gone = Slot(0, "gone.tex", {});
  unlink(gone.c_str());
  std::string b = Slot(6, "b.tex", {"b"});
  currentSlot = previousSlot = 0;
  Answer(KEY_ESC);
  // The result tells whether the requested slot was opened. It is false here although the fallback
  // has loaded slot 6, so callers cannot read false as "nothing is shown".
  EXPECT_FALSE(OpenSlotOrAny(0));
  EXPECT_EQ(boxes.size(), 1u) << "the question is asked once";
  EXPECT_TRUE(SlotEmpty(0));
  EXPECT_EQ(Shown(), b);
  EXPECT_EQ(currentSlot, 6);
}

TEST_F(FileSlotsTest, WithNoLoadableFileTheBufferIsUntitled) {
  std::string gone = Slot(2, "gone.tex", {});
  unlink(gone.c_str());
  // The path is set directly, as Slot() would write the file. With its folder missing the file
  // cannot be created, so an error is shown instead of the question.
  VarSetString(kVarSlotPath + 9, (dir.File("no-such-folder") + "/x.tex").c_str());
  currentSlot = 2;
  previousSlot = 9;
  Answer(KEY_ESC);
  EXPECT_FALSE(OpenSlotOrAny(2));
  ASSERT_EQ(boxes.size(), 2u) << "the question, then the missing folder's error";
  EXPECT_NE(boxes[1].find("System Error"), std::string::npos) << boxes[1];
  EXPECT_TRUE(SlotEmpty(2));
  EXPECT_TRUE(SlotEmpty(9));
  EXPECT_STREQ(BufferDisplayName(), "<untitled>");
  EXPECT_EQ(BufferFullName(), nullptr);
  EXPECT_TRUE(BufferFlags & BUF_PSEUDO_FILE);
  // With no slot left both numbers go back to 0, even though they were 2 and 9 and slot 0 is empty
  // too; BUF_PSEUDO_FILE marks that the buffer belongs to no slot.
  EXPECT_EQ(currentSlot, 0);
  EXPECT_EQ(previousSlot, 0);
  EXPECT_EQ(Lines(), Strings({""}));
  EXPECT_FALSE(CanUndo());
  EXPECT_GT(flagRedraws, 0);
}

TEST_F(FileSlotsTest, ACreatedFileIsAnEmptyBufferUnderItsName) {
  std::string fresh = dir.File("fresh.tex");
  // Old text is put in first, so the single empty line below shows that the buffer was really
  // emptied.
  SetLines({"old text"});
  EXPECT_TRUE(LoadDocument(fresh.c_str()));
  ASSERT_EQ(boxes.size(), 1u) << "Return chose Yes";
  EXPECT_EQ(access(fresh.c_str(), F_OK), 0);
  EXPECT_EQ(Lines(), Strings({""}));
  EXPECT_EQ(Shown(), fresh);
  EXPECT_EQ(console.Text(24).find("Loading"), std::string::npos) << "a created file is not loaded";
}

TEST_F(FileSlotsTest, NamesThatCannotBeCreatedOrOpenedAreReported) {
  SetLines({"kept"});
  // A name longer than the system allows: asked, then refused.
  std::string tooLong = dir.File(std::string(300, 'x') + ".tex");
  // Room for the shortened path: 3 characters, "..." and the last 55 make 61, and the terminating
  // zero makes 62.
  char shown[62];
  std::snprintf(shown, sizeof shown, "%.3s...%s", tooLong.c_str(),
                tooLong.c_str() + tooLong.size() - 55);
  EXPECT_FALSE(LoadDocument(tooLong.c_str()));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("Create?"), std::string::npos);
  // The line is longer than a box can be: its beginning and its end show.
  EXPECT_NE(boxes[1].find("'" + std::string(shown).substr(0, 20)), std::string::npos) << boxes[1];
  EXPECT_NE(boxes[1].find("x.tex':Could not create file."), std::string::npos) << boxes[1];

  // A file that exists but is a folder is never offered for creation.
  boxes.clear();
  // The path exists, so there is one box, the error, where the missing file above gave two: the
  // question and then the refusal.
  EXPECT_FALSE(LoadDocument(dir.path().c_str()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("System Error"), std::string::npos) << boxes[0];
  EXPECT_EQ(Lines(), Strings({"kept"})) << "a failed open leaves the buffer alone";
}

TEST_F(FileSlotsTest, ThePathIsShortenedForTheStatusAndTheLoadingMessage) {
  ScopedCwd here(dir.path());
  ASSERT_TRUE(here.changed());
  const std::string thirty = "chapters/introduction-1234.tex";
  ASSERT_EQ(thirty.size(), 30u);
  dir.Write(thirty, "text\r\n");
  ASSERT_TRUE(LoadDocument(thirty.c_str()));
  // The display name keeps the first 3 and the last 21 characters: "cha", "..." and
  // "introduction-1234.tex" make 27 of the 30. With a leading blank and " cursor=" the status text
  // compared below is 1 + 27 + 8 = 36 characters.
  EXPECT_STREQ(BufferDisplayName(), "cha...introduction-1234.tex");
  EXPECT_EQ(Shown(), thirty) << "the full name is the path as given";
  ShowStatus(true);
  EXPECT_EQ(console.Text(24).substr(0, 36), " cha...introduction-1234.tex cursor=");

  const std::string seventy = "a-rather-long-folder-name/" + std::string(40, 'b') + ".tex";
  ASSERT_EQ(seventy.size(), 70u);
  dir.Write(seventy, "text\r\n");
  ASSERT_TRUE(LoadDocument(seventy.c_str()));
  // The loading message keeps the last 55 characters instead, so 70 - 55 = 15 is where the tail
  // begins. "Loading " (8), the shortened path (61) and "..." (3) add up to the 72 compared.
  EXPECT_EQ(console.Text(24).substr(0, 72), "Loading a-r..." + seventy.substr(15) + "...")
      << console.Text(24);
}

TEST_F(FileSlotsTest, LoadingSetsTheFlagsOfAFreshFile) {
  std::string path = Slot(0, "doc.tex", {"one", "two"});
  BufferFlags = BUF_MODIFIED | BUF_LINE_DIRTY | BUF_PSEUDO_FILE | BUF_MARK_ACTIVE | BUF_READ_ONLY |
                BUF_BACKUP;
  View.cursorLine = 1;
  ASSERT_TRUE(LoadDocument(path.c_str()));
  EXPECT_EQ(BufferFlags, BUF_BACKUP) << "settings stay, the state of the old buffer goes";
  EXPECT_GT(flagRedraws, 0);
  EXPECT_EQ(TextBytes(LineBuffer), "two") << "the cursor line is loaded";
  EXPECT_TRUE(RedrawAll && RedrawMarks);
}

// Root may write any file, so the check runs in a child that gives up root.
TEST_F(FileSlotsTest, AReadOnlyFileLightsRAndRefusesEdits) {
  std::string path = Slot(0, "locked.tex", {"locked"});
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // The child no longer owns the folder once it has given up root, so others need the right to
  // enter and read it.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  // Expectations that fail in a child process would not reach this one, so each check ends the
  // child with a number of its own, and 0 means that all passed.
  int failed = RunUnprivileged([&] {
    BufferFlags = 0;
    // The real drawing function replaces the counter, because the check below reads the indicator
    // from the console.
    ShowFlagsHook = ShowFlags;
    if (!OpenSlotOrAny(0)) _exit(1);
    if (!(BufferFlags & BUF_READ_ONLY)) _exit(2);
    // R is the seventh indicator after the frame.
    if (console.Char(kFlagColumn + 7, 0) != 'R' ||
        console.Attribute(kFlagColumn + 7, 0) != UiScreen::Attr(Palette::Flag)) {
      _exit(3);
    }
    ConsoleEvent typed{};
    typed.key = 0x2D78;  // x
    EditorEvent(&typed);
    if (Lines() != Strings({"locked"}) || (BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY))) _exit(4);
    if (boxes.empty() || boxes.back().find("Read-only files may") == std::string::npos) _exit(5);
    return 0;
  });
  if (failed == kCannotDropRoot) GTEST_SKIP() << "cannot give up root";
  EXPECT_EQ(failed, 0) << "check " << failed << " failed";

  // A writable file clears the flag again.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  // The flag is set by hand: the child's load changed the child's memory and not this buffer.
  // Loading the now writable file has to clear it.
  BufferFlags = BUF_READ_ONLY;
  ASSERT_TRUE(LoadDocument(path.c_str()));
  EXPECT_FALSE(BufferFlags & BUF_READ_ONLY);
}

// A visited file stands in no slot: every one of the twenty is tried.
TEST_F(FileSlotsTest, FromAPseudoFileNextAndPreviousTryEverySlot) {
  struct Case {
    int slot;
    bool (*command)();
    bool reached;
  } cases[] = {
      {0, NextFile, true},      {18, NextFile, true},      {19, NextFile, true},
      {19, PreviousFile, true}, {1, PreviousFile, true},   {0, PreviousFile, true},
      {-1, NextFile, false},    {-1, PreviousFile, false},
  };
  for (const Case& c : cases) {
    // Empties the slots of the previous case, so that the file placed next is the one a command
    // can find.
    for (int s = 0; s < kFileSlots; ++s) FreeSlot(s);
    std::string path = c.slot >= 0 ? Slot(c.slot, "file.tex", {"text"}) : "";
    SetLines({"visited"});
    SetBufferPseudoName("<untitled>");
    BufferFlags = BUF_PSEUDO_FILE;
    // None of the cases uses slot 5, and it is empty. The cases cover both ends of the range and
    // 18 and 1 beside them, where a search that stops one slot short or wraps wrongly would fail;
    // -1 means no file at all.
    currentSlot = previousSlot = 5;
    boxes.clear();
    EXPECT_EQ(c.command(), c.reached) << c.slot;
    if (c.reached) {
      EXPECT_EQ(Shown(), path) << c.slot;
    }
    EXPECT_EQ(boxes.size(), c.reached ? 0u : 1u) << c.slot;
  }
}

TEST_F(FileSlotsTest, LastFromAPseudoFileGoesBackToTheCurrentSlot) {
  std::string a = Slot(3, "a.tex", {"a"});
  Slot(8, "b.tex", {"b"});
  SetLines({"visited"});
  // The visited buffer never became the current slot, so "last" means slot 3, which was shown
  // before it, and not previousSlot 8.
  BufferFlags = BUF_PSEUDO_FILE;
  currentSlot = 3;
  previousSlot = 8;
  ASSERT_TRUE(AlternateFile());
  EXPECT_EQ(Shown(), a);
  EXPECT_FALSE(BufferFlags & BUF_PSEUDO_FILE);
  EXPECT_EQ(previousSlot, 8) << "the current slot again changes neither";
}

TEST_F(FileSlotsTest, TheViewIsKeptAsSixLittleEndianWords) {
  currentSlot = 11;
  ViewPosition& position = View;
  // Twelve different bytes make a swapped byte or word visible. The order is cursor column and
  // line, left column and top line, mark column and line, so 0x0102 is stored first as 2, 1.
  position = ViewPosition{0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C};
  ASSERT_TRUE(SaveViewState());
  EXPECT_EQ(KeptView(11), std::vector<int>({2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11}));

  // View and redraw flags are wiped, so what is checked next must come from RestoreViewState.
  position = ViewPosition{};
  RedrawAll = RedrawMarks = 0;
  RestoreViewState();
  EXPECT_EQ(View.cursorColumn, 0x0102);
  EXPECT_EQ(View.markLine, 0x0B0C);
  EXPECT_TRUE(RedrawAll && RedrawMarks);

  currentSlot = 12;
  RestoreViewState();
  EXPECT_EQ(View.cursorColumn, 0) << "a slot without a kept view starts at the top";
  EXPECT_EQ(View.markLine, 0);

  // A pseudo file stands in no slot, so its view must not be filed under currentSlot; the call
  // returns false and slot 12 stays without one.
  BufferFlags = BUF_PSEUDO_FILE;
  EXPECT_FALSE(SaveViewState());
  EXPECT_TRUE(KeptView(12).empty());
}

TEST_F(FileSlotsTest, ALineBeyond16BitsKeepsItsHighWordsAfterTheSixWords) {
  currentSlot = 4;
  ViewPosition& position = View;
  // The low words stay in their old places and the high words of the three lines follow in the
  // same order: 0x0123FFFF gives FF FF in the second word and 23 01 after the twelfth byte,
  // eighteen bytes in all.
  position = ViewPosition{7, 0x0123FFFF, 8, 0x00020001, 9, 0x00030004};
  ASSERT_TRUE(SaveViewState());
  EXPECT_EQ(KeptView(4), std::vector<int>({7, 0, 0xFF, 0xFF, 8, 0, 1, 0, 9, 0, 4, 0,  //
                                           0x23, 0x01, 2, 0, 3, 0}));
  position = ViewPosition{};
  RestoreViewState();
  EXPECT_EQ(View.cursorLine, 0x0123FFFFu);
  EXPECT_EQ(View.topLine, 0x00020001u);
  EXPECT_EQ(View.markLine, 0x00030004u);
  EXPECT_EQ(View.markColumn, 9);

  // A view of the earlier layout (twelve bytes, as a profile holds it)
  // reads as before, whatever else the value has been.
  const uint8_t old[kSlotViewBytes] = {1, 0, 0x34, 0x12, 2, 0, 0x78, 0x56, 3, 0, 0xBC, 0x9A};
  ASSERT_TRUE(VarSet(kVarSlotView + 4, old, sizeof old));
  RestoreViewState();
  EXPECT_EQ(View.cursorLine, 0x1234u);
  EXPECT_EQ(View.topLine, 0x5678u);
  EXPECT_EQ(View.markLine, 0x9ABCu);
  EXPECT_EQ(View.cursorColumn, 1);
  ASSERT_TRUE(SaveViewState());
  EXPECT_EQ(KeptView(4).size(), 12u) << "lines that fit 16 bits keep the twelve bytes";
}

TEST_F(FileSlotsTest, AColumnBeyond16BitsKeepsItsHighWordsAfterTheLines) {
  currentSlot = 4;
  ViewPosition& position = View;
  // The lines are small here but the columns are not, which gives the longest layout of 24 bytes.
  // The three high words of the lines are written even though they are 0, because the columns'
  // high words are found by position: 0x00050006 gives 6, 0 first and 5, 0 at byte 18.
  position = ViewPosition{0x00050006, 3, 0x0004FFF0, 0, 0x00010002, 3};
  ASSERT_TRUE(SaveViewState());
  EXPECT_EQ(KeptView(4), std::vector<int>({6, 0, 3, 0, 0xF0, 0xFF, 0, 0, 2, 0, 3, 0,  //
                                           0, 0, 0, 0, 0, 0,                          //
                                           5, 0, 4, 0, 1, 0}));
  position = ViewPosition{};
  RestoreViewState();
  EXPECT_EQ(View.cursorColumn, 0x00050006u);
  EXPECT_EQ(View.leftColumn, 0x0004FFF0u);
  EXPECT_EQ(View.markColumn, 0x00010002u);
  EXPECT_EQ(View.cursorLine, 3u);
  // The eighteen bytes of wide lines keep their columns 16-bit.
  const uint8_t wide[kSlotViewWideBytes] = {7, 0, 1, 0, 8, 0, 1, 0, 9, 0, 1, 0, 2, 0, 2, 0, 2, 0};
  // With eighteen bytes the cursor line is joined from words 1 and 6 (counted from 0), 1 and 2, to
  // 0x00020001, while the columns have no high words and stay 7, 8 and 9.
  ASSERT_TRUE(VarSet(kVarSlotView + 4, wide, sizeof wide));
  RestoreViewState();
  EXPECT_EQ(View.cursorColumn, 7u);
  EXPECT_EQ(View.cursorLine, 0x00020001u);
}

TEST_F(FileSlotsTest, ClosingAChangedCurrentSlotAsksToSave) {
  std::string a = Slot(2, "a.tex", {"a"});
  currentSlot = 2;
  ASSERT_TRUE(OpenSlotOrAny(2));
  // The name is copied now, because closing the slot unsets the variable and the test still has to
  // look for the file afterwards.
  std::string image = VarGetString(kVarSlotVirtualFile + 2);
  ASSERT_EQ(access(image.c_str(), F_OK), 0);
  Edit(0, "changed");

  Answer(KEY_ESC);
  EXPECT_FALSE(CloseSlot(2));
  EXPECT_STREQ(SlotPath(2), a.c_str()) << "Cancel keeps it open";

  // No to saving asks whether the edits may go; No to that keeps the slot.
  Answer("n");
  // The first answer declines saving and the second takes the default of the discard question,
  // which is No. Losing edits therefore needs an explicit "y", as given further down.
  Answer(KEY_RETURN);
  EXPECT_FALSE(CloseSlot(2));
  EXPECT_NE(boxes.back().find("Discard the changes to"), std::string::npos) << boxes.back();
  EXPECT_STREQ(SlotPath(2), a.c_str());
  EXPECT_EQ(Lines(), Strings({"changed"}));

  Answer("n");
  Answer("y");
  EXPECT_TRUE(CloseSlot(2));
  EXPECT_TRUE(SlotEmpty(2));
  EXPECT_EQ(access(image.c_str(), F_OK), -1) << "the image is deleted";
  EXPECT_EQ(dir.Read("a.tex"), "a\r\n");
}

// The slot being closed is in the background and its edits exist in its image alone. Deleting that
// image would lose them, so CloseSlot has to ask although the shown buffer is unmodified.
TEST_F(FileSlotsTest, ClosingASlotWhoseImageKeepsEditsAsksFirst) {
  Slot(2, "a.tex", {"a"});
  Slot(3, "b.tex", {"b"});
  currentSlot = 2;
  ASSERT_TRUE(OpenSlotOrAny(2));
  Edit(0, "changed");
  Answer("n");
  ASSERT_TRUE(Next());
  ASSERT_EQ(currentSlot, 3);
  Answer(KEY_RETURN);
  EXPECT_FALSE(CloseSlot(2)) << "No, the default, keeps the slot";
  EXPECT_FALSE(SlotEmpty(2));
  Answer("y");
  EXPECT_TRUE(CloseSlot(2));
  EXPECT_TRUE(SlotEmpty(2));
}

TEST_F(FileSlotsTest, ClearBufferLeavesOneEmptyLineAndNoName) {
  std::string path = Slot(0, "doc.tex", {"one", "two"});
  // A CR LF file without a final line end: the empty buffer must not keep that.
  dir.Write("doc.tex", "one\r\ntwo");
  ASSERT_TRUE(LoadDocument(path.c_str()));
  // Confirms the starting point with one comparison: no final line end, and FORMAT_LF not set,
  // since the file uses CR LF. Both bits must come out the other way round after ClearBuffer.
  ASSERT_EQ(BufferFormat & (FORMAT_LF | FORMAT_NO_FINAL_END), FORMAT_NO_FINAL_END);
  GotoPosition(0, 0, 2, 1);
  Edit(0, "ONE");
  // One flag of each kind: the mark belongs to the old text and must go, while automatic saving is
  // a setting and must stay.
  BufferFlags |= BUF_MARK_ACTIVE | BUF_AUTO_SAVE;
  ClearBuffer();
  EXPECT_EQ(Lines(), Strings({""}));
  EXPECT_EQ(TextBytes(LineBuffer), "");
  EXPECT_EQ(View.cursorLine, 0);
  EXPECT_EQ(View.cursorColumn, 0);
  EXPECT_EQ(BufferFlags, BUF_AUTO_SAVE);
  EXPECT_EQ(BufferFullName(), nullptr);
  EXPECT_EQ(BufferFormat, FORMAT_UTF8 | FORMAT_LF) << "saved later, it is written as a new file is";
  EXPECT_FALSE(Arena.Record(Arena.Table().Get(0)).State() & RECORD_CR_LF)
      << "its empty line ends in LF too";
  EXPECT_FALSE(CanUndo());
  ExpectArenaConsistent();
}

}  // namespace

namespace {

// A save killed midway leaves its new file beside the document: the next
// load removes it when it is an earlier run's, and leaves alone one being
// written now (another editor's save) and a link someone placed there.
TEST_F(FileSlotsTest, AStaleSaveFileOfAnEarlierRunIsRemovedAtTheLoad) {
  struct Case {
    const char* name;
    bool old, link, removed;
  };
  const Case cases[] = {
      {"an earlier run's", true, false, true},
      {"one written now", false, false, false},
      {"a link", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Slot(1, "doc.tex", {"text"});
    std::string stale = path + ".pwsave";
    // The case before may have left its file or link behind. A remaining link would send the next
    // write to "elsewhere", and symlink() fails when the name is taken; on the first pass there is
    // nothing to remove.
    std::remove(stale.c_str());
    dir.Write("elsewhere", "half a save");
    if (c.link)
      ASSERT_EQ(symlink(dir.File("elsewhere").c_str(), stale.c_str()), 0);
    else
      dir.Write("doc.tex.pwsave", "half a save");
    // utime follows links, so for the link case the target gets the old stamp directly. It is as
    // old as the file that is removed, so age alone must not decide.
    if (c.old) MoveStamp(c.link ? dir.File("elsewhere") : stale, 1000000000);
    currentSlot = 1;
    ASSERT_TRUE(LoadDocument(path.c_str()));
    struct stat info;
    // lstat looks at the name itself, so a link counts as present whatever its target is; the read
    // after it checks that the target was not altered through the link.
    EXPECT_EQ(lstat(stale.c_str(), &info) != 0, c.removed);
    EXPECT_EQ(dir.Read("elsewhere"), "half a save");
  }
}

}  // namespace

namespace {

// No with the document gone from the disk meanwhile: the edits are kept
// all the same, and showing the slot again offers to write them back.
TEST_F(FileSlotsTest, NoKeepsTheEditsOfADocumentDeletedMeanwhile) {
  std::string path = Slot(3, "doc.tex", {"as loaded"});
  Slot(4, "other.tex", {"other"});
  currentSlot = 3;
  ASSERT_TRUE(OpenSlotOrAny(3));
  Edit(0, "edited");
  // The document vanishes between the edit and the switch, so leaving the slot has no file on disk
  // to take a stamp from and must still write the image.
  ASSERT_EQ(std::remove(path.c_str()), 0);
  Answer("n");
  ASSERT_TRUE(Next());
  EXPECT_EQ(Shown(), dir.File("other.tex"));
  Answer(KEY_RETURN);  // Recover? Yes
  ASSERT_TRUE(Next());
  EXPECT_NE(boxes.back().find("File has been deleted."), std::string::npos) << boxes.back();
  EXPECT_EQ(Lines(), Strings({"edited"}));
  // Recovering writes the edited text from the image to the old path, with the CR LF end the
  // document was loaded with.
  EXPECT_EQ(dir.Read("doc.tex"), "edited\r\n");
}

}  // namespace
