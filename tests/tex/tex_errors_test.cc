// The error viewer in the shell: Alt+F9 steps through the problems of the
// log of a real run of the two-file document of the corpus, switching
// files; Alt+F10 and a click on the message open the log; the error level,
// the end of the log and a missing log.
#include "tex/tex_errors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/console/bios_keys.h"
#include "core/shorten_path.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "editor/goto_position.h"
#include "editor/load_document.h"
#include "editor/outside_commands.h"
#include "editor/slot_activation.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/temp_files.h"
#include "tests/support/corpus.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/temp_dir.h"
#include "tex/line_shifts.h"

namespace {

class TexErrorsTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    SetTempDirectory(temp.path().c_str());
    for (const char* name : {"main.tex", "chapters/intro.tex", "chapters/appendix.tex"}) {
      dir.Write(name, CorpusFile("multi/" + std::string(name)));
    }
    dir.Write("main.log", CorpusFile("multi/main.map.log"));
    VarSetString(kVarLastTexFile, dir.File("main.tex").c_str());
    VarSetString(kVarTexDirectory, dir.path().c_str());
    // main.tex is open in slot 0.
    ASSERT_TRUE(LoadDocument(dir.File("main.tex").c_str()));
    VarSetString(kVarSlotPath, dir.File("main.tex").c_str());
    currentSlot = previousSlot = 0;
    BufferFlags |= BUF_TRACK_LINES | BUF_TRACK_FILES;
    // As start-up installs them: Esc on the log, a click on the message.
    FallbackActivationHook = FallbackActivation;
    TexErrorLogHook = [] { TexErrors(TEX_VIEW_LOG); };
  }
  void TearDown() override {
    TexErrors(TEX_FORGET_LOG);
    FallbackActivationHook = nullptr;
    TexErrorLogHook = nullptr;
    ShellFixture::TearDown();
  }

  void Press(KeyCode key) {
    console.Key(key);
    DispatchNext();
  }
  // The message line less the blanks that pad it.
  std::string MessageLine() const {
    std::string text = console.Text(console.Rows() - 1);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  std::string Name(const std::string& file, size_t width = 20) const {
    char shown[21];
    ShortenPath(shown, dir.File(file).c_str(), width);
    return shown;
  }
  // The buffer's file relative to the document's folder, and the cursor.
  std::string Where() const {
    std::string name = BufferFullName() ? BufferFullName() : "";
    if (name.rfind(dir.path() + "/", 0) == 0) name.erase(0, dir.path().size() + 1);
    return name + " " + std::to_string(View.cursorLine) + ":" + std::to_string(View.cursorColumn);
  }

  TempDir temp;  // virtual files
  TempDir dir;   // the document
};

TEST_F(TexErrorsTest, EachAltF9GoesToTheNextProblemInItsFile) {
  struct Step {
    const char* where;
    const char* file;  // in the message
    size_t nameWidth;  // the file's name gives way to the text
    const char* message;
    bool pseudo;
  };
  // Lines are shown counted from 1, as TeX counts them.
  const Step steps[] = {
      {"main.tex 2:10", "main.tex", 20, "(3):! Undefined control sequence.", false},
      {"chapters/intro.tex 1:14", "chapters/intro.tex", 20, "(2):! Missing $ inserted.", true},
      {"chapters/intro.tex 2:0", "chapters/intro.tex", 19,
       "(3):Overfull \\hbox (182.75035pt too wide) detected at line 3", true},
      {"main.tex 5:27", "main.tex", 20, "(6):! Missing $ inserted.", false},
      {"chapters/appendix.tex 1:23", "chapters/appendix.tex", 20,
       "(2):! Undefined control sequence.", true},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Step& step : steps) {
      Press(KEY_ALT_F9);
      EXPECT_EQ(Where(), step.where) << round;
      EXPECT_EQ(MessageLine(), Name(step.file, step.nameWidth) + step.message) << round;
      EXPECT_EQ(bool(BufferFlags & BUF_PSEUDO_FILE), step.pseudo) << step.where;
    }
    // After the last problem the log is read again from its start.
    Press(KEY_ALT_F9);
    EXPECT_EQ(MessageLine(), "<no more errors>");
    EXPECT_EQ(Where(), "chapters/appendix.tex 1:23");
  }
}

TEST_F(TexErrorsTest, TheMessageNamesWhatIsTracked) {
  struct Case {
    uint16_t track;
    std::string message;
    const char* where;
  };
  const Case cases[] = {
      {BUF_TRACK_LINES | BUF_TRACK_FILES, Name("main.tex") + "(3):! Undefined control sequence.",
       "main.tex 2:10"},
      {BUF_TRACK_FILES, Name("main.tex") + ":! Undefined control sequence.", "main.tex 0:0"},
      {BUF_TRACK_LINES, "(3):! Undefined control sequence.", "main.tex 2:10"},
      {0, "! Undefined control sequence.", "main.tex 0:0"},
  };
  for (const Case& c : cases) {
    TexErrors(TEX_FORGET_LOG);
    BufferFlags = (BufferFlags & ~(BUF_TRACK_LINES | BUF_TRACK_FILES)) | c.track;
    GotoPosition(0, 0, 0, 0);
    Press(KEY_ALT_F9);
    EXPECT_EQ(MessageLine(), c.message) << c.track;
    EXPECT_EQ(Where(), c.where) << c.track;
  }
}

TEST_F(TexErrorsTest, TheErrorLevelSkipsBoxWarningsThenEverything) {
  VarSetWord(kVarErrorLevel, 10000);
  for (const char* where : {"main.tex 2:10", "chapters/intro.tex 1:14", "main.tex 5:27",
                            "chapters/appendix.tex 1:23"}) {
    Press(KEY_ALT_F9);
    EXPECT_EQ(Where(), where);
  }
  Press(KEY_ALT_F9);
  EXPECT_EQ(MessageLine(), "<no more errors>");

  VarSetWord(kVarErrorLevel, 20000);
  Press(KEY_ALT_F9);
  EXPECT_EQ(MessageLine(), "<no more errors>");
}

TEST_F(TexErrorsTest, BeforeAnyRunTheLogOfTheBuffersFileIsRead) {
  VarSetString(kVarLastTexFile, "");
  VarSetString(kVarTexDirectory, "");
  Press(KEY_ALT_F9);
  Press(KEY_ALT_F9);
  EXPECT_EQ(Where(), "chapters/intro.tex 1:14");
  // From the pseudo file the viewer opened, the same log.
  Press(KEY_ALT_F10);
  EXPECT_EQ(Where(), "main.log 60:0");
}

// Before any run, a warning without a line still goes to the master after
// the viewer has opened a chapter: the master is the one of the file the
// stepping began in.
TEST_F(TexErrorsTest, BeforeAnyRunAWarningWithoutALineGoesToTheMaster) {
  VarSetString(kVarLastTexFile, "");
  VarSetString(kVarTexDirectory, "");
  for (const char* name : {"main.tex", "chapters/intro.tex"}) {
    dir.Write(name, CorpusFile("refs/" + std::string(name)));
  }
  dir.Write("main.log", CorpusFile("refs/main.79.log"));
  ASSERT_TRUE(LoadDocument(dir.File("main.tex").c_str()));
  bool inChapter = false;
  for (int i = 0; i < 20; ++i) {
    Press(KEY_ALT_F9);
    inChapter = inChapter || Where().rfind("chapters/intro.tex ", 0) == 0;
    if (MessageLine().find("There were undefined references") != std::string::npos) break;
  }
  ASSERT_TRUE(inChapter);
  EXPECT_EQ(MessageLine(), Name("main.tex") + ":LaTeX Warning: There were undefined references.");
  EXPECT_EQ(Where().substr(0, 9), "main.tex ");
}

TEST_F(TexErrorsTest, AMissingLogIsReported) {
  VarSetString(kVarLastTexFile, dir.File("none.tex").c_str());
  bool said = false;
  console.Key(KEY_ALT_F9).Then([&] {
    said = ScreenShows("Could not open log file") && ScreenShows("'" + dir.File("none.log") + "'");
  });
  console.Key(KEY_RETURN);
  DispatchNext();
  EXPECT_TRUE(said);
  EXPECT_EQ(Where(), "main.tex 0:0");
}

// TeX writes its log into the directory it runs in: a file of a subfolder
// run from the document's folder (No to the project question) leaves
// intro.log there, and an older one beside the file is not read.
TEST_F(TexErrorsTest, TheLogIsReadFromTheDirectoryTexRanIn) {
  VarSetString(kVarLastTexFile, dir.File("chapters/intro.tex").c_str());
  dir.Write("intro.log",
            "(" + dir.File("chapters/intro.tex") +
                "\n! Undefined control sequence.\nl.2 Some text \\bar\n                 .\n)\n");
  dir.Write("chapters/intro.log", "(./intro.tex\n! Old error.\nl.1 \\section\n)\n");
  Press(KEY_ALT_F9);
  EXPECT_EQ(Where(), "chapters/intro.tex 1:14");
  EXPECT_EQ(MessageLine(), Name("chapters/intro.tex") + "(2):! Undefined control sequence.");
}

TEST_F(TexErrorsTest, TheLogOpensAtTheCurrentProblemAndEscLeavesIt) {
  Press(KEY_ALT_F9);
  Press(KEY_ALT_F9);
  // The second problem is on line 61 of the log.
  Press(KEY_ALT_F10);
  EXPECT_EQ(Where(), "main.log 60:0");
  EXPECT_EQ(BufferFlags & (BUF_PSEUDO_FILE | BUF_READ_ONLY_LOCK),
            BUF_PSEUDO_FILE | BUF_READ_ONLY_LOCK);
  TextLine line;
  GetLine(60, &line);
  EXPECT_EQ(TextBytes(line), "! Missing $ inserted.");
  Press(KEY_ESC);
  EXPECT_EQ(Where(), "main.tex 2:10");
  EXPECT_FALSE(BufferFlags & (BUF_PSEUDO_FILE | BUF_READ_ONLY_LOCK));
  // Stepping goes on after the problem the log was opened at.
  Press(KEY_ALT_F9);
  EXPECT_EQ(Where(), "chapters/intro.tex 2:0");
}

TEST_F(TexErrorsTest, AClickOnTheMessageOpensTheLog) {
  Press(KEY_ALT_F9);
  console.Click(10, console.Rows() - 1);
  DispatchNext();
  EXPECT_EQ(Where(), "main.log 50:0");
}

TEST_F(TexErrorsTest, CancelInTheSaveQuestionStopsOnlyTheSwitch) {
  Press(KEY_ALT_F9);
  console.Keys("x").Key(KEY_DOWN);
  DispatchNext();
  DispatchNext();
  ASSERT_TRUE(BufferFlags & BUF_MODIFIED);
  bool asked = false;
  console.Key(KEY_ALT_F9).Then([&] { asked = ScreenShows("Save"); }).Key(KEY_ESC);
  DispatchNext();
  EXPECT_TRUE(asked);
  EXPECT_EQ(Where(), "main.tex 1:14");
  EXPECT_EQ(MessageLine(), Name("chapters/intro.tex") + "(2):! Missing $ inserted.");
}

// The cursor stands just after what TeX had read, in the buffer as the
// loader made it: tabs expanded, UTF-8 characters one column, a line of
// 320 characters in two buffer lines.
TEST_F(TexErrorsTest, TheCursorStandsAfterTheTokenInTheLoadedBuffer) {
  struct Case {
    const char* doc;
    int steps;           // Alt+F9 presses
    const char* before;  // the buffer text just before the cursor
  };
  const Case cases[] = {
      {"columns", 1, "here \\foo"},
      {"columns", 2, "caf\x82 \\bar"},
      {"columns", 4, "characters \\baz"},
      {"longline", 1, "then \\foo"},
      {"longline", 2, "with \\bar"},
      // Erdős and an em dash before the token: one column each in the buffer.
      {"beyond", 1, " \x02 \\foo"},
  };
  for (const Case& c : cases) {
    TexErrors(TEX_FORGET_LOG);
    dir.Write("main.tex", CorpusFile(std::string(c.doc) + "/main.tex"));
    dir.Write("main.log", CorpusFile(std::string(c.doc) + "/main.79.log"));
    ASSERT_TRUE(LoadDocument(dir.File("main.tex").c_str()));
    for (int i = 0; i < c.steps; ++i) Press(KEY_ALT_F9);
    std::string line = TextBytes(LineBuffer);
    std::string before = c.before;
    ASSERT_GE(View.cursorColumn, before.size()) << c.doc << " " << c.steps;
    EXPECT_EQ(line.substr(View.cursorColumn - before.size(), before.size()), before)
        << c.doc << " " << c.steps << ": " << line;
  }
}

// After the log, BibTeX's transcript: a missing entry goes to its \cite,
// a syntax error and a warning about an entry to the database; warnings
// without a line go to the master. The error level keeps errors only.
TEST_F(TexErrorsTest, BibtexProblemsFollowTheLogsAndGoToTheirPlaces) {
  for (const char* name : {"main.tex", "refs.bib", "main.blg"}) {
    dir.Write(name, CorpusFile("bibtex/" + std::string(name)));
  }
  dir.Write("main.log", CorpusFile("bibtex/main.map.log"));
  ASSERT_TRUE(LoadDocument(dir.File("main.tex").c_str()));
  BufferFlags |= BUF_AUTO_SAVE;
  struct Step {
    const char* where;
    const char* message;  // after the file's name
  };
  const Step steps[] = {
      {"main.tex 2:0",
       "(3):LaTeX Warning: Citation `knuth84' on page 1 undefined on input line 3."},
      {"main.tex 2:0", "(3):LaTeX Warning: Citation `broken' on page 1 undefined on input line 3."},
      {"main.tex 4:0",
       "(5):LaTeX Warning: Citation `nosuchkey' on page 1 undefined on input line 5."},
      {"main.tex 4:0",
       "(5):LaTeX Warning: Citation `nojournal' on page 1 undefined on input line 5."},
      {"main.tex 4:0", ":LaTeX Warning: There were undefined references."},
      {"refs.bib 14:0", "(15):I was expecting a `,' or a `}'---line 15 of file refs.bib"},
      {"main.tex 4:14", "(5):Warning--I didn't find a database entry for \"nosuchkey\""},
      {"refs.bib 13:0", "(14):Warning--to sort, need author or key in broken"},
  };
  for (const Step& step : steps) {
    Press(KEY_ALT_F9);
    EXPECT_EQ(Where(), step.where);
    std::string message = MessageLine();
    std::string tail = step.message;
    EXPECT_EQ(message.substr(message.size() < tail.size() ? 0 : message.size() - tail.size()),
              tail);
  }
  // Alt+F10 shows the transcript at the problem.
  Press(KEY_ALT_F10);
  EXPECT_EQ(Where(), "main.blg 11:0");

  TexErrors(TEX_FORGET_LOG);
  VarSetWord(kVarErrorLevel, 15000);
  Press(KEY_ALT_F9);
  EXPECT_EQ(Where(), "refs.bib 14:0");
  Press(KEY_ALT_F9);
  EXPECT_EQ(MessageLine(), "<no more errors>");
}

// Lines added above the problems since the run move them along, in the
// file they were added to only.
TEST_F(TexErrorsTest, PositionsFollowLinesAddedAndRemovedSinceTheRun) {
  TrackLineShifts();
  BufferFlags |= BUF_AUTO_SAVE;
  Press(KEY_ALT_F9);
  EXPECT_EQ(Where(), "main.tex 2:10");
  // Two lines in at the top of main.tex.
  GotoPosition(0, 0, 0, 0);
  ASSERT_TRUE(InsertLine(0));
  ASSERT_TRUE(InsertLine(0));
  Press(KEY_ALT_F9);
  EXPECT_EQ(Where(), "chapters/intro.tex 1:14");
  Press(KEY_ALT_F9);
  EXPECT_EQ(Where(), "chapters/intro.tex 2:0");
  Press(KEY_ALT_F9);
  // main.tex was saved on the switch: the column is found in the moved line.
  EXPECT_EQ(Where(), "main.tex 7:27");
  EXPECT_NE(MessageLine().find("(8):"), std::string::npos) << MessageLine();

  // A log written after the edits (TeX ran outside) already counts them.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  dir.Write("main.log", CorpusFile("multi/main.map.log"));
  TexErrors(TEX_FORGET_LOG);
  TrackLineShifts();
  GotoPosition(0, 0, 0, 0);
  ASSERT_TRUE(InsertLine(0));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  dir.Write("main.log", CorpusFile("multi/main.map.log"));
  Press(KEY_ALT_F9);
  EXPECT_EQ(Where().substr(0, 11), "main.tex 2:") << "the edit made before the log is not counted";
  LineShiftHook = nullptr;
}

// A line added above the next problem of the same file, not yet saved:
// the cursor still stands after the token TeX stopped at.
TEST_F(TexErrorsTest, AMovedProblemKeepsItsColumn) {
  dir.Write("main.tex", CorpusFile("columns/main.tex"));
  dir.Write("main.log", CorpusFile("columns/main.79.log"));
  ASSERT_TRUE(LoadDocument(dir.File("main.tex").c_str()));
  Press(KEY_ALT_F9);
  Press(KEY_ALT_F9);
  ASSERT_EQ(View.cursorLine, 3);
  int column = View.cursorColumn;
  ASSERT_GT(column, 0);

  TexErrors(TEX_FORGET_LOG);
  ASSERT_TRUE(LoadDocument(dir.File("main.tex").c_str()));
  TrackLineShifts();
  Press(KEY_ALT_F9);
  GotoPosition(0, 0, 0, 0);
  ASSERT_TRUE(InsertLine(0));
  Press(KEY_ALT_F9);
  EXPECT_EQ(View.cursorLine, 4);
  EXPECT_EQ(View.cursorColumn, column);
  LineShiftHook = nullptr;
}

// A message too long for the line: the file's name gives way, then the
// text ends with "...".
TEST_F(TexErrorsTest, ALongMessageIsNeverCutWhileTheNameCanGiveWay) {
  std::string longText(60, 'x');
  std::string longer(90, 'y');
  dir.Write("main.log", "(" + dir.File("main.tex") + "\n! " + longText + "\nl.2 \\foo\n\n! " +
                            longer + "\nl.3 x\n)\n");
  Press(KEY_ALT_F9);
  EXPECT_EQ(MessageLine(), Name("main.tex", 13) + "(2):! " + longText);
  Press(KEY_ALT_F9);
  std::string shown = MessageLine();
  EXPECT_EQ(shown, "(3):! " + longer.substr(0, 79 - 6 - 3) + "...");
}

}  // namespace
