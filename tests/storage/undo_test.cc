#include "storage/undo.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/undo_commands.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "tests/support/buffer_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// "" when equal, else where the two first differ (whole lists are too long
// to read in a failure).
std::string FirstDifference(const Strings& got, const Strings& want) {
  for (size_t i = 0; i < got.size() || i < want.size(); ++i) {
    std::string a = i < got.size() ? got[i] : "<none>", b = i < want.size() ? want[i] : "<none>";
    if (a != b) {
      return "line " + std::to_string(i) + " of " + std::to_string(got.size()) + "/" +
             std::to_string(want.size()) + ": '" + a.substr(0, 12) + "' (" +
             std::to_string(a.size()) + "), want '" + b.substr(0, 12) + "' (" +
             std::to_string(b.size()) + ")";
    }
  }
  return "";
}

class UndoTest : public BufferFixture {
 protected:
  void Put(uint16_t line, const std::string& text) {
    ASSERT_TRUE(PutLine(TextOf(text).c_str(), line, text.size()));
  }
  // As the editor inserts: the new line is then in its line buffer, clean.
  void Insert(uint16_t line) {
    InsertLine(line);
    BufferFlags &= ~BUF_LINE_DIRTY;
  }
  int Undoable() const {
    int n = 0;
    for (int i = Undos.current; !(Undos.entries[i].flags & UNDO_OLDEST); i = UndoPrev(i)) {
      if (Undos.entries[i].flags & UNDO_GROUP_START) ++n;
    }
    return n;
  }
};

TEST_F(UndoTest, InsertAndDeleteAreUndoneAsOneStepEach) {
  SetLines({"0", "1", "2", "3", "4", "5"});
  Command([&] { Insert(2); });
  Undo();
  EXPECT_EQ(Lines(), (Strings{"0", "1", "2", "3", "4", "5"}));
  Command([&] { DeleteLines(3, 2); });
  EXPECT_EQ(Lines(), (Strings{"0", "1", "2", "5"}));
  Undo();
  EXPECT_EQ(Lines(), (Strings{"0", "1", "2", "3", "4", "5"}));
  EXPECT_FALSE(CanUndo());
  Redo();
  EXPECT_EQ(Lines(), (Strings{"0", "1", "2", "5"}));
  ExpectArenaConsistent();
}

TEST_F(UndoTest, AGroupOfThreeChangesIsUndoneAndRedoneByOneStep) {
  SetLines({"a", "b", "c"});
  Command([&] {
    Put(0, "A");
    Put(1, "B");
    Put(2, "C");
  });
  Command([&] { Put(0, "second"); });
  Undo();
  EXPECT_EQ(Lines(), (Strings{"A", "B", "C"}));
  Undo();
  EXPECT_EQ(Lines(), (Strings{"a", "b", "c"}));
  EXPECT_FALSE(CanUndo());
  EXPECT_TRUE(CanRedo());
  Redo();
  EXPECT_EQ(Lines(), (Strings{"A", "B", "C"}));
  Redo();
  EXPECT_EQ(Lines(), (Strings{"second", "B", "C"}));
  EXPECT_FALSE(CanRedo());
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
  ExpectArenaConsistent();
}

TEST_F(UndoTest, UndoRestoresTheCursorOfTheChange) {
  SetLines({"one", "two", "three"});
  View.cursorLine = 2;
  View.cursorColumn = 4;
  Command([&] { Put(2, "thr"); });
  View.cursorLine = 0;
  View.cursorColumn = 0;
  Undo();
  EXPECT_EQ(View.cursorLine, 2);
  EXPECT_EQ(View.cursorColumn, 4);
  EXPECT_EQ(TextBytes(LineBuffer), "three") << "the cursor line is loaded again";
}

TEST_F(UndoTest, AtMost199ChangesCanBeUndone) {
  SetLines({"x"});
  for (int i = 0; i < 250; ++i) Command([&] { Put(0, "v" + std::to_string(i)); });
  EXPECT_EQ(Undoable(), 199);
  int undone = 0;
  while (CanUndo()) {
    Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 199);
  EXPECT_EQ(Lines(), (Strings{"v50"}));
}

// Undo never applies a part of a command: a command whose changes the
// ring no longer holds whole cannot be undone, and the text stays as it is.
TEST_F(UndoTest, ACommandLargerThanTheRingIsNeverHalfUndone) {
  struct Case {
    const char* name;
    int before;  // changes of the command before the large one
    int large;   // changes of the large one
    int undoable;
  };
  const Case cases[] = {
      {"fits with the one before", 3, 150, 2},
      {"fits alone, the one before overwritten in part", 100, 150, 1},
      {"just fits alone", 0, kUndoEntries - 1, 1},
      {"one change too many", 0, kUndoEntries, 0},
      {"far too large, after a small one", 5, 450, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLines({"x"});
    Command([&] {
      for (int i = 0; i < c.before; ++i) Put(0, "before" + std::to_string(i));
    });
    Command([&] {
      for (int i = 0; i < c.large; ++i) Insert(static_cast<uint16_t>(i + 1));
    });
    Strings after = Lines();
    EXPECT_EQ(Undoable(), c.undoable);
    int steps = 0;
    while (CanUndo() && steps < 5) {
      Undo();
      ++steps;
      Strings now = Lines();
      // Each step restores a whole command: all its lines or none.
      EXPECT_TRUE(now == after || now.size() == 1u) << now.size();
    }
    EXPECT_EQ(steps, c.undoable);
    if (c.undoable == 0) {
      EXPECT_EQ(Lines(), after);
    }
    // The ring goes on working for the next command.
    Strings beforeNext = Lines();
    Command([&] { Put(0, "next"); });
    ASSERT_TRUE(CanUndo());
    Undo();
    EXPECT_EQ(Lines(), beforeNext);
  }
}

TEST_F(UndoTest, ADirtyLineCanBeUndoneButNotRedone) {
  SetLines({"x"});
  Command([&] { Put(0, "y"); });
  Undo();
  ASSERT_TRUE(CanRedo());
  BufferFlags |= BUF_LINE_DIRTY;
  LineBuffer = TextOf("typed");
  EXPECT_FALSE(CanRedo());
  EXPECT_TRUE(CanUndo());
  Redo();  // stores the typed line as a change of its own
  EXPECT_EQ(Lines(), (Strings{"typed"}));
  EXPECT_FALSE(CanRedo());
  Undo();
  EXPECT_EQ(Lines(), (Strings{"x"}));
}

TEST_F(UndoTest, ANewChangeDiscardsWhatCouldBeRedone) {
  SetLines({"x"});
  Command([&] { Put(0, "y"); });
  Command([&] { Put(0, "z"); });
  Undo();
  Undo();
  Command([&] { Put(0, "new"); });
  EXPECT_FALSE(CanRedo());
  Redo();
  EXPECT_EQ(Lines(), (Strings{"new"}));
  Undo();
  EXPECT_EQ(Lines(), (Strings{"x"}));
  EXPECT_FALSE(CanUndo());
}

TEST_F(UndoTest, UndoOfTextOnAFreshLineLeavesItWithoutARecord) {
  SetLines({"a", "b"});
  Command([&] { Insert(1); });
  Command([&] { Put(1, "text"); });
  Undo();
  EXPECT_EQ(Arena.Table().Get(1), NO_RECORD);
  EXPECT_EQ(Lines(), (Strings{"a", "", "b"}));
  ExpectArenaConsistent();
}

// Deleting a line that never had text must come back too: otherwise undo
// of an insert in the same history removes the wrong line.
TEST_F(UndoTest, DeletedEmptyLinesComeBackSoLaterUndosHitTheRightLines) {
  SetLines({"0", "1", "2", "3"});
  Command([&] { Insert(2); });
  Command([&] { DeleteLines(2, 2); });
  EXPECT_EQ(Lines(), (Strings{"0", "1", "3"}));
  Undo();
  EXPECT_EQ(Lines(), (Strings{"0", "1", "", "2", "3"}));
  Undo();
  EXPECT_EQ(Lines(), (Strings{"0", "1", "2", "3"}));
}

// An entry that names a record another line holds (a damaged history)
// is not applied: two lines never share a record.
TEST_F(UndoTest, AnEntryNamingAnotherLinesRecordIsNotApplied) {
  SetLines({"a", "b"});
  Command([&] { Put(0, "A"); });
  Undos.entries[Undos.current].offset = Arena.Table().Get(1);
  Undo();
  EXPECT_EQ(Lines(), (Strings{"A", "b"}));
  ExpectArenaConsistent();
}

// Random edits in a small arena, so that first fit keeps reusing records
// that the history names. Undo and redo must always reach a state the
// buffer really had, whole commands at a time, and never let two lines
// share a record.
TEST_F(UndoTest, RandomEditsNeverReviveAReusedRecord) {
  // A nearly full arena of long lines, edited with shorter ones: dead
  // records left by the recent history are soon the first that fit.
  SetLines(Strings(240, std::string(200, 'i')));
  std::mt19937 random(20261222);
  std::vector<Strings> history{Lines()};
  size_t position = 0;
  int reuses = 0, undos = 0, redos = 0;
  for (int step = 0; step < 3000; ++step) {
    int action = static_cast<int>(random() % 20);
    uint16_t before = Undos.current;
    if (action < 4) {
      Undo();
      if (Undos.current != before) {
        ASSERT_GT(position, 0u);
        --position;
        ++undos;
      }
    } else if (action < 6) {
      Redo();
      if (Undos.current != before) {
        ASSERT_LT(position + 1, history.size());
        ++position;
        ++redos;
      }
    } else {
      uint32_t top = Arena.top;
      uint16_t line = static_cast<uint16_t>(random() % (Arena.lastLine + 1u));
      Command([&] {
        if (action < 16) {
          std::string text(90 + random() % 30, static_cast<char>('a' + step % 26));
          if (PutLine(TextOf(text).c_str(), line, text.size()) && Arena.top == top) ++reuses;
        } else if (action < 18) {
          Insert(line);
        } else {
          DeleteLines(line, 1 + random() % 3);
        }
      });
      if (Undos.current != before) {
        history.resize(position + 1);
        history.push_back(Lines());
        ++position;
      }
    }
    ASSERT_EQ(FirstDifference(Lines(), history[position]), "")
        << "step " << step << " action " << action;
    ASSERT_NO_FATAL_FAILURE(ExpectArenaConsistent()) << "step " << step;
    // Keep the ring from overflowing, which splits the oldest command.
    if (history.size() > 60) {
      UndoReset();
      history = {Lines()};
      position = 0;
    }
  }
  EXPECT_GT(reuses, 500) << "first fit was exercised";
  EXPECT_GT(undos, 300);
  EXPECT_GT(redos, 40);
}

}  // namespace
