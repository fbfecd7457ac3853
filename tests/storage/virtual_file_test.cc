#include "storage/virtual_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>

#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/save_command.h"
#include "editor/undo_commands.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/load_file.h"
#include "storage/memory/arena.h"
#include "storage/temp_file_slots.h"
#include "storage/temp_files.h"
#include "storage/undo.h"
#include "tests/support/file_fixture.h"

namespace {

std::string ReadFixture(const std::string& path) {
  std::string bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

using Strings = std::vector<std::string>;

class VirtualFileTest : public FileFixture {
 protected:
  // A document with some history, imaged into its virtual file.
  void Prepare(const std::string& bytes = "one\r\ntwo\r\n\xC3\xA9t\xC3\xA9\r\n") {
    currentSlot = 0;
    ASSERT_EQ(Load("doc.tex", bytes), LOAD_DONE);
    View.cursorColumn = 2;
    Edit(0, "ONE");
    View.cursorColumn = 1;
    Edit(1, "TWO");
    ASSERT_TRUE(SaveVirtualFile());
    image = VarGetString(kVarSlotVirtualFile);
    ASSERT_FALSE(image.empty());
  }
  // Another file takes the arena, as when the user switches away.
  void Switch() {
    ArenaClear();
    currentSlot = 3;
    BufferFormat = 0;
  }
  // Moves the document's stamp, as another program writing it does.
  void Touch(const std::string& name, const std::string& bytes) {
    dir.Write(name, bytes);
    struct utimbuf times {
      1000000000, 1000000000
    };
    utime(dir.File(name).c_str(), &times);
  }

  std::string image;
};

TEST_F(VirtualFileTest, ARoundTripKeepsTextHistoryAndFormat) {
  Prepare();
  Strings text = Lines();
  EXPECT_EQ(image.rfind(dir.path() + "/pw0428a0.tmp", 0), 0u) << image;
  Switch();
  ASSERT_EQ(RestoreVirtualFile(0), RESTORE_DONE);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Lines(), text);
  EXPECT_EQ(currentSlot, 0);
  EXPECT_EQ(previousSlot, 3);
  EXPECT_STREQ(BufferFullName(), dir.File("doc.tex").c_str());
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED) << "the edits are not saved yet";
  ExpectArenaConsistent();

  // The history came along, with the cursor of each change.
  Undo();
  EXPECT_EQ(Lines()[1], "two");
  EXPECT_EQ(View.cursorLine, 1);
  EXPECT_EQ(View.cursorColumn, 1);
  Undo();
  EXPECT_EQ(Lines()[0], "one");
  EXPECT_EQ(View.cursorColumn, 2);
  EXPECT_FALSE(CanUndo());
  Redo();
  EXPECT_EQ(Lines()[0], "ONE");

  // So did the format: the accented line is written back as UTF-8.
  ASSERT_TRUE(SaveFile(2));
  EXPECT_EQ(dir.Read("doc.tex"), "ONE\r\ntwo\r\n\xC3\xA9t\xC3\xA9\r\n");
}

TEST_F(VirtualFileTest, ARestoredBufferSavesTheSameBytesAsTheOneImaged) {
  // Tabs, a NUL, a lone CR, both line ends, a long line and no final line
  // end: each line's form travels in the image with its record.
  std::string file =
      std::string("\tx  \r\ny\0z\na\rb\n", 14) + std::string(600, 'w') + "\nedit\nlast";
  std::string saved[2];
  for (int restored = 0; restored < 2; ++restored) {
    ASSERT_EQ(Load("doc.tex", file), LOAD_DONE);
    BufferFlags |= BUF_EXPAND_TABS;
    if (restored) {
      ASSERT_TRUE(SaveVirtualFile());
      Switch();
      ASSERT_EQ(RestoreVirtualFile(0), RESTORE_DONE);
    }
    Edit(4, "        EDIT");
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    saved[restored] = dir.Read("doc.tex");
    BufferFlags &= ~BUF_EXPAND_TABS;
    DeleteTempFiles();
  }
  EXPECT_EQ(saved[0], file.substr(0, file.find("edit")) + "        EDIT\nlast");
  EXPECT_EQ(saved[1], saved[0]);
}

TEST_F(VirtualFileTest, AnImageIsRewrittenInPlaceWithTheDocumentsStamp) {
  Prepare();
  struct stat document, virtualFile;
  ASSERT_EQ(stat(dir.File("doc.tex").c_str(), &document), 0);
  ASSERT_EQ(stat(image.c_str(), &virtualFile), 0);
  EXPECT_EQ(document.st_mtime / 2, virtualFile.st_mtime / 2) << "DOS stamps have 2-second steps";
  EXPECT_EQ(virtualFile.st_mode & 0777, 0600u);
  Edit(2, "x");
  ASSERT_TRUE(SaveVirtualFile());
  EXPECT_EQ(VarGetString(kVarSlotVirtualFile), image) << "the same file is used again";
  Switch();
  ASSERT_EQ(RestoreVirtualFile(0), RESTORE_DONE);
  EXPECT_EQ(Lines()[2], "x");
}

TEST_F(VirtualFileTest, AChangedDocumentAsksWhetherToRefresh) {
  // An unchanged image: Refresh? Yes loads the file, No keeps the image,
  // Esc gives the slot up. An image with unsaved edits: the question says
  // that they go, and only Yes lets them go.
  struct Case {
    bool edited;
    const char* answer;
    uint8_t result;
    const char* words;
  };
  for (const Case& c : {Case{false, "\r", RESTORE_NONE, "File has been modified."},
                        Case{false, "n", RESTORE_DONE, "Refresh?"},
                        Case{false, "\x1b", RESTORE_GIVE_UP, "Refresh?"},
                        Case{true, "y", RESTORE_NONE, "discard the changes"},
                        Case{true, "\r", RESTORE_DONE, "discard the changes"},
                        Case{true, "\x1b", RESTORE_DONE, "discard the changes"}}) {
    SCOPED_TRACE(std::string(c.edited ? "edited " : "") + c.answer);
    boxes.clear();
    Prepare();
    if (!c.edited) {
      ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
      ASSERT_TRUE(SaveVirtualFile());
    }
    Touch("doc.tex", "changed on disk\r\n");
    Switch();
    if (*c.answer == '\r' || *c.answer == '\x1b')
      Answer(*c.answer == '\r' ? KeyCode{KEY_RETURN} : KeyCode{KEY_ESC});
    else
      Answer(c.answer);
    uint8_t result = RestoreVirtualFile(0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.words), std::string::npos) << boxes[0];
    EXPECT_EQ(result, c.result);
    if (result == RESTORE_DONE) {
      EXPECT_EQ(Lines()[0], "ONE");
      EXPECT_EQ(static_cast<bool>(BufferFlags & BUF_MODIFIED), c.edited);
      // The text kept is the one read before the change: saving it asks.
      Answer(KEY_ESC);
      EXPECT_FALSE(SaveFile(SAVE_ALWAYS));
      EXPECT_NE(boxes.back().find("was changed on disk"), std::string::npos) << boxes.back();
      EXPECT_EQ(dir.Read("doc.tex"), "changed on disk\r\n");
    }
    DeleteTempFiles();
  }
}

TEST_F(VirtualFileTest, ADeletedDocumentCanBeRecoveredFromItsImage) {
  Prepare();
  std::remove(dir.File("doc.tex").c_str());
  Switch();
  Answer(KEY_RETURN);
  ASSERT_EQ(RestoreVirtualFile(0), RESTORE_RECOVERED);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("File has been deleted."), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Recover?"), std::string::npos);
  // The image is the buffer again; writing it back is the caller's save.
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "ONE\r\nTWO\r\n\xC3\xA9t\xC3\xA9\r\n") << "written back";

  // No: the image goes and the slot is given up.
  std::remove(dir.File("doc.tex").c_str());
  Switch();
  Answer("n");
  EXPECT_EQ(RestoreVirtualFile(0), RESTORE_GIVE_UP);
  EXPECT_STREQ(VarGetString(kVarSlotVirtualFile), "");
  EXPECT_NE(access(image.c_str(), F_OK), 0);
}

TEST_F(VirtualFileTest, UnusableImagesMakeTheFileLoadFromDisk) {
  ASSERT_EQ(ArenaInit(), kArenaSize);
  Prepare(std::string(80000, 'c'));
  ASSERT_EQ(ArenaInit(131072), 65536u) << "less memory after a restart";
  EXPECT_EQ(RestoreVirtualFile(0), RESTORE_NONE) << "an image larger than the arena";
  EXPECT_TRUE(boxes.empty());

  // A cut-off image, and one whose table names no record.
  DeleteTempFiles();
  Prepare();
  std::string name = image.substr(dir.path().size() + 1);
  std::string bytes = dir.Read(name);
  dir.Write(name, bytes.substr(0, bytes.size() - 3));
  Switch();
  EXPECT_EQ(RestoreVirtualFile(0), RESTORE_NONE);
  EXPECT_EQ(Lines(), (Strings{""})) << "the buffer is left empty";
  bytes[bytes.size() - kVirtualStampBytes - 2] = 0x7F;  // line 0's slot
  dir.Write(name, bytes);
  EXPECT_EQ(RestoreVirtualFile(0), RESTORE_NONE);
  EXPECT_EQ(VarGetString(kVarSlotVirtualFile), image) << "the image itself is kept";
  ExpectArenaConsistent();
}

TEST_F(VirtualFileTest, AHistoryNamingNoRecordStartIsDroppedAndATableNamingOneTwiceRefused) {
  Prepare();
  Strings text = Lines();
  std::string name = image.substr(dir.path().size() + 1);
  const std::string bytes = dir.Read(name);
  auto word = [](const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) |
                                 static_cast<uint8_t>(b[at + 1]) << 8 |
                                 static_cast<uint8_t>(b[at + 2]) << 16 |
                                 static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
  };
  // The first undo entry that names a record, moved one byte into it.
  std::string shifted = bytes;
  size_t entry = kVirtualHeaderBytes;
  while (word(bytes, entry + 4) == NO_RECORD) entry += kUndoEntryBytes;
  shifted[entry + 4] = static_cast<char>(shifted[entry + 4] + 1);
  dir.Write(name, shifted);
  Switch();
  ASSERT_EQ(RestoreVirtualFile(0), RESTORE_DONE);
  EXPECT_EQ(Lines(), text);
  EXPECT_FALSE(CanUndo()) << "the history went, the text stayed";
  ExpectArenaConsistent();

  // Line 0's slot (the table's last word) names line 1's record.
  std::string twice = bytes;
  size_t table = twice.size() - kVirtualStampBytes;
  twice.replace(table - 4, 4, twice.substr(table - 8, 4));
  dir.Write(name, twice);
  Switch();
  EXPECT_EQ(RestoreVirtualFile(0), RESTORE_NONE);
  EXPECT_EQ(Lines(), (Strings{""}));
}

// A link, or a file that is not the editor's own, put where the image was:
// the next image goes to a new file and nothing is written through it.
TEST_F(VirtualFileTest, AnImageReplacedByALinkOrAnotherFileIsNeverWrittenThrough) {
  Prepare();
  dir.Write("victim.txt", "precious");
  ASSERT_EQ(std::remove(image.c_str()), 0);
  ASSERT_EQ(symlink(dir.File("victim.txt").c_str(), image.c_str()), 0);
  Edit(2, "x");
  ASSERT_TRUE(SaveVirtualFile());
  EXPECT_EQ(dir.Read("victim.txt"), "precious");
  std::string fresh = VarGetString(kVarSlotVirtualFile);
  EXPECT_NE(fresh, image);
  struct stat info;
  ASSERT_EQ(lstat(image.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));

  // A file others may read, or with a second name, is not the one the
  // editor made either.
  ASSERT_EQ(chmod(fresh.c_str(), 0644), 0);
  Edit(2, "y");
  ASSERT_TRUE(SaveVirtualFile());
  std::string third = VarGetString(kVarSlotVirtualFile);
  EXPECT_NE(third, fresh);
  ASSERT_EQ(link(third.c_str(), dir.File("second name").c_str()), 0);
  Edit(2, "z");
  ASSERT_TRUE(SaveVirtualFile());
  EXPECT_NE(VarGetString(kVarSlotVirtualFile), third);
  EXPECT_TRUE(boxes.empty());

  // Reading refuses such a file as well: the slot loads from disk.
  Switch();
  VarSetString(kVarSlotVirtualFile, image.c_str());
  EXPECT_EQ(RestoreVirtualFile(0), RESTORE_NONE);
  EXPECT_STREQ(VarGetString(kVarSlotVirtualFile), "");
  EXPECT_EQ(dir.Read("victim.txt"), "precious");
}

TEST_F(VirtualFileTest, AnImageOfTheLayoutOf16BitLinesIsStillRead) {
  Prepare();
  Strings text = Lines();
  std::string name = image.substr(dir.path().size() + 1);
  const std::string wide = dir.Read(name);
  auto get = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(wide[at + i]);
    return v;
  };
  auto put = [](std::string& out, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out += static_cast<char>(v >> 8 * i);
  };
  // size; base, tableEnd and top as far pointers (offset word, segment
  // word) from segment 0x0100 on; lastLine in 16 bits; 10-byte entries.
  std::string old;
  put(old, get(0, 4), 4);
  const uint32_t base = (0x0100 + get(6, 2)) * 16;  // the format in the low segment bits
  for (uint32_t linear : {base, base + get(8, 4), base + get(12, 4)}) {
    put(old, linear & 0xF, 2);
    put(old, linear >> 4, 2);
  }
  put(old, get(16, 4), 2);
  // Each entry: line, offset, column, flags (32-bit line and column now).
  for (size_t e = kVirtualHeaderBytes; e < kVirtualPrefixBytes - 2; e += kUndoEntryBytes) {
    put(old, get(e, 4), 2);
    old += wide.substr(e + 4, 4);
    put(old, get(e + 8, 4), 2);
    old += wide.substr(e + 12, 2);
  }
  old += wide.substr(kVirtualPrefixBytes - 2);
  ASSERT_EQ(old.size(), wide.size() - (kVirtualPrefixBytes - kVirtualPrefixBytes16));
  dir.Write(name, old);
  Switch();
  ASSERT_EQ(RestoreVirtualFile(0), RESTORE_DONE);
  EXPECT_EQ(Lines(), text);
  ExpectArenaConsistent();
  ASSERT_TRUE(CanUndo());
  UndoBeginCommand(View.cursorColumn);
  Undo();
  UndoEndCommand();
  EXPECT_EQ(Lines()[1], "two") << "the history came along";
}

// Images that the build before whole lines wrote (images/README.md): the
// pieces of a long line are one line again, and the history, which names
// pieces, is given up; an image without pieces keeps its history.
TEST_F(VirtualFileTest, AnImageOfTheLayoutOf16BitColumnsIsReadWithItsPiecesJoined) {
  auto install = [&](const char* name) {
    std::string bytes = ReadFixture(std::string(PW_SOURCE_DIR) + "/tests/storage/images/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    std::string path = std::string(TempDirectory()) + "pw00c0de.tmp";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    chmod(path.c_str(), 0600);
    return path;
  };
  std::string letters, words;
  for (int i = 0; i < 300; ++i) letters.push_back(static_cast<char>('a' + i % 26));
  while (words.size() < 600) words += "ab ";
  dir.Write("doc.tex", "first\r\n" + letters + "\r\nshort\r\n" + words + "\nlast");
  ASSERT_TRUE(ReadEditsImage(install("pieces.img").c_str(), dir.File("doc.tex").c_str(), nullptr));
  EXPECT_EQ(Lines(), (Strings{"first", letters, "SHORT", words, "last"}));
  ExpectArenaConsistent();
  EXPECT_FALSE(CanUndo());
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "first\r\n" + letters + "\r\nSHORT\r\n" + words + "\nlast")
      << "the long lines byte for byte, each with its own line end";

  dir.Write("doc.tex", "one\r\ntwo\r\nthree\r\n");
  ASSERT_TRUE(ReadEditsImage(install("short.img").c_str(), dir.File("doc.tex").c_str(), nullptr));
  EXPECT_EQ(Lines(), (Strings{"one", "TWO", "three"}));
  ASSERT_TRUE(CanUndo());
  UndoBeginCommand(View.cursorColumn);
  Undo();
  UndoEndCommand();
  EXPECT_EQ(Lines(), (Strings{"one", "two", "three"}));
}

TEST_F(VirtualFileTest, AVirtualFileThatCannotBeOpenedIsForgotten) {
  Prepare();
  std::remove(image.c_str());
  Switch();
  EXPECT_EQ(RestoreVirtualFile(0), RESTORE_NONE);
  EXPECT_TRUE(boxes.empty()) << "a lost image only costs a reload";
  EXPECT_STREQ(VarGetString(kVarSlotVirtualFile), "");
  EXPECT_EQ(RestoreVirtualFile(0), RESTORE_NONE) << "no image: load from disk";
}

TEST_F(VirtualFileTest, PseudoFilesAndSlotsWithoutAPathHaveNoImage) {
  ASSERT_EQ(Load("doc.tex", "x\r\n"), LOAD_DONE);
  BufferFlags |= BUF_PSEUDO_FILE;
  EXPECT_FALSE(SaveVirtualFile());
  EXPECT_TRUE(boxes.empty());
  BufferFlags &= ~BUF_PSEUDO_FILE;
  VarSet(kVarSlotPath, nullptr, 0);
  EXPECT_FALSE(SaveVirtualFile());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Internal error"), std::string::npos);
  EXPECT_NE(boxes[0].find("'memory@1144'"), std::string::npos) << boxes[0];
}

}  // namespace
