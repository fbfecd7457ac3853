// A save the disk does not take: a failed write or a failed flush to the
// disk leaves the file as it was, nothing beside it, and the buffer still
// modified. The faults come from the DOS layer's seam.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/dos/dos.h"
#include "editor/save_command.h"
#include "storage/buffer.h"
#include "storage/load_file.h"
#include "tests/support/file_fixture.h"

namespace {

class SaveFaultsTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    // Every box is answered with Esc (Cancel), and counted; a save that
    // kept asking would end here.
    console.OnExhausted([this] {
      boxes.push_back(Screen());
      if (boxes.size() > 3) return false;
      console.Key(KEY_ESC);
      return true;
    });
  }
  void TearDown() override {
    DosInjectFault(DosFault::WRITE, -1);
    DosInjectFault(DosFault::COMMIT, -1);
    FileFixture::TearDown();
  }
};

TEST_F(SaveFaultsTest, AWriteOrFlushTheDiskRefusesFailsTheSaveAndKeepsTheFile) {
  const std::string original = "the file as it was\n";
  struct Case {
    const char* name;
    DosFault fault;
    bool inPlace;  // a file with a second name is written over, not replaced
  } cases[] = {
      {"write, new file beside", DosFault::WRITE, false},
      {"flush, new file beside", DosFault::COMMIT, false},
      {"write, in place", DosFault::WRITE, true},
      {"flush, in place", DosFault::COMMIT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    unlink(dir.File("b.tex").c_str());
    dir.Write("a.tex", original);
    if (c.inPlace) {
      ASSERT_EQ(link(dir.File("a.tex").c_str(), dir.File("b.tex").c_str()), 0);
    }
    ASSERT_EQ(LoadExisting("a.tex"), LOAD_DONE);
    Edit(0, "changed");

    DosInjectFault(c.fault, 0);
    EXPECT_FALSE(SaveFile(SAVE_ALWAYS));
    DosInjectFault(c.fault, -1);

    EXPECT_EQ(boxes.size(), 1u) << "the failure is reported once";
    EXPECT_EQ(dir.Read("a.tex"), original);
    EXPECT_FALSE(Exists("a.tex.pwsave"));
    EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
    // Without the fault the same save goes through.
    EXPECT_TRUE(SaveFile(SAVE_ALWAYS));
    EXPECT_EQ(dir.Read("a.tex"), "changed\n");
  }
}

}  // namespace
