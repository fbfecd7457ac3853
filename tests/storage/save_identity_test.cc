// What a save may write over: the file it read and nothing else, kept the
// same file (links, owner, mode), never a part of it over the whole, never
// over another program's change unasked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/load_document.h"
#include "editor/save_command.h"
#include "editor/status_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/load_file.h"
#include "storage/temp_files.h"
#include "tests/support/file_fixture.h"
#include "tests/support/unprivileged.h"

namespace {

using Strings = std::vector<std::string>;

class SaveIdentityTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    dir.Write("tmp/.keep", "");
    chmod(dir.File("tmp").c_str(), 0777);
    SetTempDirectory(dir.File("tmp").c_str());
  }
  // The temporary folder holds no file but the slot's virtual file.
  bool NothingLeftAside() {
    for (int n = 0x428a0; n < 0x428b0; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "tmp/pw%06x.tmp", n);
      if (Exists(name) && dir.File(name) != VarGetString(kVarSlotVirtualFile)) return false;
    }
    return true;
  }
  struct stat Stat(const std::string& name) {
    struct stat info {};
    EXPECT_EQ(lstat(dir.File(name).c_str(), &info), 0) << name;
    return info;
  }
  // Another program writes the file: new bytes and another time.
  void WriteBehindTheEditor(const std::string& name, const std::string& bytes) {
    dir.Write(name, bytes);
    struct utimbuf times {
      1000000000, 1000000000
    };
    utime(dir.File(name).c_str(), &times);
  }
};

TEST_F(SaveIdentityTest, ThroughASymbolicLinkTheFileItNamesIsWritten) {
  dir.Write("sub/real.tex", "old\n");
  // The target is relative, so it is resolved from the folder of the link, not from the working
  // directory.
  ASSERT_EQ(symlink("sub/real.tex", dir.File("link.tex").c_str()), 0);
  ASSERT_EQ(LoadExisting("link.tex"), LOAD_DONE);
  Edit(0, "new");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_TRUE(S_ISLNK(Stat("link.tex").st_mode)) << "the link stays a link";
  char target[64] = {};
  ASSERT_GT(readlink(dir.File("link.tex").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "sub/real.tex");
  EXPECT_EQ(dir.Read("sub/real.tex"), "new\n");
  EXPECT_FALSE(Exists("link.tex.pwsave") || Exists("sub/real.tex.pwsave"));
  EXPECT_STREQ(BufferFullName(), dir.File("link.tex").c_str())
      << "the buffer keeps the link's name";
}

TEST_F(SaveIdentityTest, AFileWithSeveralNamesIsWrittenInPlace) {
  dir.Write("a.tex", "old\n");
  ASSERT_EQ(link(dir.File("a.tex").c_str(), dir.File("b.tex").c_str()), 0);
  ASSERT_EQ(chmod(dir.File("a.tex").c_str(), 0640), 0);
  // Replacing a.tex by rename would leave b.tex with the old text on the old inode, so inode and
  // link count are compared after the save.
  ino_t inode = Stat("a.tex").st_ino;
  BufferFlags |= BUF_BACKUP;
  ASSERT_EQ(LoadExisting("a.tex"), LOAD_DONE);
  Edit(0, "new, longer than before");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("b.tex"), "new, longer than before\n") << "the other name sees the change";
  EXPECT_EQ(Stat("a.tex").st_ino, inode);
  EXPECT_EQ(Stat("a.tex").st_nlink, 2u);
  EXPECT_EQ(Stat("a.tex").st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Read("a.bak"), "old\n") << "the backup is a copy";
  // Shorter again: the rest of the old text is cut off.
  Edit(0, "short");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("b.tex"), "short\n");
  EXPECT_FALSE(Exists("a.tex.pwsave"));
  EXPECT_TRUE(NothingLeftAside()) << "the copy aside is gone";
}

TEST_F(SaveIdentityTest, AFailedWriteInPlacePutsTheOldTextBack) {
  std::string original = "the file as it was\n";
  dir.Write("a.tex", original);
  ASSERT_EQ(link(dir.File("a.tex").c_str(), dir.File("b.tex").c_str()), 0);
  ASSERT_EQ(LoadExisting("a.tex"), LOAD_DONE);
  // About 20 KB, above the 8 KB limit below, while the old text of 19 bytes is small enough to be
  // put back under the same limit.
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(Insert(1));
    Edit(1, std::string(200, 'x'));
  }
  // Files may grow to 8 KB: the write comes back short, as on a full disk.
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 8192;
  auto previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Answer(KEY_RETURN);
  bool savedOk = SaveFile(SAVE_ALWAYS);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(savedOk);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Disk Full?"), std::string::npos) << boxes[0];
  // Writing in place destroys the old text as it goes, so this passes only if a copy was kept
  // aside and written back.
  EXPECT_EQ(dir.Read("a.tex"), original);
  EXPECT_EQ(dir.Read("b.tex"), original);
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
  EXPECT_TRUE(NothingLeftAside());
}

TEST_F(SaveIdentityTest, OwnerGroupAndModeAreKept) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  dir.Write("theirs.tex", "old\n");
  ASSERT_EQ(chown(dir.File("theirs.tex").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(dir.File("theirs.tex").c_str(), 0604), 0);
  ASSERT_EQ(LoadExisting("theirs.tex"), LOAD_DONE);
  Edit(0, "new");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  struct stat info = Stat("theirs.tex");
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0604u);
  EXPECT_EQ(dir.Read("theirs.tex"), "new\n");
}

// The value of the extended attribute name of the file, "" without one.
std::string Attribute(const std::string& path, const char* name) {
  char value[512];
  ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? "" : std::string(value, static_cast<size_t>(size));
}

// A user ACL and an attribute of the user's own survive the save, which
// still replaces the file (a new inode); so does the set-group-id bit.
TEST_F(SaveIdentityTest, AclsAndExtendedAttributesAreKept) {
  dir.Write("shared.tex", "old\n");
  std::string path = dir.File("shared.tex");
  ASSERT_EQ(chmod(path.c_str(), 02775), 0);
  if (setxattr(path.c_str(), "user.project", "thesis", 6, 0) != 0) {
    GTEST_SKIP() << "the file system keeps no extended attributes";
  }
  ASSERT_EQ(std::system(("setfacl -m u:nobody:rw '" + path + "'").c_str()), 0);
  std::string acl = Attribute(path, "system.posix_acl_access");
  ASSERT_FALSE(acl.empty());
  ino_t before = Stat("shared.tex").st_ino;
  ASSERT_EQ(LoadExisting("shared.tex"), LOAD_DONE);
  Edit(0, "new");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("shared.tex"), "new\n");
  EXPECT_NE(Stat("shared.tex").st_ino, before) << "written beside and renamed";
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
  EXPECT_EQ(Attribute(path, "user.project"), "thesis");
  EXPECT_EQ(Stat("shared.tex").st_mode & 07777, 02775u);
  EXPECT_TRUE(NothingLeftAside());
}

// An ordinary user cannot give a new file another owner, nor create one
// in a directory closed to them: the file is written in place then.
TEST_F(SaveIdentityTest, AFileTheUserMayWriteButNotReplaceIsWrittenInPlace) {
  dir.Write("closed/doc.tex", "old\nkept\n");
  ASSERT_EQ(chmod(dir.File("closed/doc.tex").c_str(), 0666), 0);
  // 0555 lets files in the folder be opened but none be created or renamed there, so the save has
  // no way but to write into the file.
  ASSERT_EQ(chmod(dir.File("closed").c_str(), 0555), 0);
  dir.Write("open/foreign.tex", "old\n");  // root's file in a directory anyone may write
  ASSERT_EQ(chmod(dir.File("open/foreign.tex").c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir.File("open").c_str(), 0777), 0);
  // The other user must be able to pass through the test folder to reach the two files.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ino_t closedInode = Stat("closed/doc.tex").st_ino;
  ino_t foreignInode = Stat("open/foreign.tex").st_ino;
  // Read here because root rights are given up by the time the lambda runs.
  bool root = geteuid() == 0;
  // The lambda tells by number which step went wrong, 0 for none, and the assertion after it
  // prints that number.
  int failed = RunUnprivileged([&] {
    if (LoadExisting("closed/doc.tex") != LOAD_DONE) return 1;
    Edit(0, "new");
    if (!SaveFile(SAVE_ALWAYS)) return 2;
    // Without root at the start, foreign.tex belongs to the user who runs the test and could
    // simply be replaced, so that half proves nothing and is left out.
    if (!root) return NothingLeftAside() ? 0 : 5;
    if (LoadExisting("open/foreign.tex") != LOAD_DONE) return 3;
    Edit(0, "new");
    if (!SaveFile(SAVE_ALWAYS)) return 4;
    if (!NothingLeftAside()) return 5;  // the copy aside is gone
    return 0;
  });
  // Opened again before anything can skip or fail, since files in a closed folder cannot be
  // deleted during the cleanup.
  chmod(dir.File("closed").c_str(), 0755);
  if (failed == kCannotDropRoot) GTEST_SKIP() << "cannot give up root";
  ASSERT_EQ(failed, 0) << "check " << failed << " failed";
  EXPECT_EQ(dir.Read("closed/doc.tex"), "new\nkept\n");
  EXPECT_EQ(Stat("closed/doc.tex").st_ino, closedInode);
  if (root) {
    EXPECT_EQ(dir.Read("open/foreign.tex"), "new\n");
    EXPECT_EQ(Stat("open/foreign.tex").st_ino, foreignInode);
    EXPECT_EQ(Stat("open/foreign.tex").st_uid, 0u) << "still root's";
    EXPECT_FALSE(Exists("open/foreign.tex.pwsave"));
  }
}

TEST_F(SaveIdentityTest, AFileChangedOnDiskIsNotOverwrittenUnasked) {
  static std::string other;
  other = dir.File("copy.tex");
  SaveFileRequester = [](char* name, size_t size, const char*) {
    std::snprintf(name, size, "%s", other.c_str());
  };
  // Esc cancels, No saves under the requester's name, Return overwrites. Return comes last because
  // the check after the loop needs doc.tex as the current buffer, just saved.
  for (const char* answer : {"\x1b", "n", "\r"}) {
    SCOPED_TRACE(answer);
    boxes.clear();
    ASSERT_EQ(Load("doc.tex", "mine\n"), LOAD_DONE);
    Edit(0, "my edit");
    WriteBehindTheEditor("doc.tex", "their edit\n");
    if (*answer == 'n')
      Answer(answer);
    else
      Answer(*answer == '\r' ? KeyCode{KEY_RETURN} : KeyCode{KEY_ESC});
    bool saved = SaveFile(SAVE_ALWAYS);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("was changed on disk"), std::string::npos) << boxes[0];
    if (*answer == '\x1b') {
      EXPECT_FALSE(saved);
      EXPECT_EQ(dir.Read("doc.tex"), "their edit\n");
      EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
    } else if (*answer == 'n') {
      EXPECT_TRUE(saved) << "No: under another name";
      EXPECT_EQ(dir.Read("doc.tex"), "their edit\n");
      EXPECT_EQ(dir.Read("copy.tex"), "my edit\n");
      EXPECT_STREQ(BufferFullName(), other.c_str());
    } else {
      EXPECT_TRUE(saved);
      EXPECT_EQ(dir.Read("doc.tex"), "my edit\n");
    }
  }
  // The file as this save left it is the one a later save compares with.
  Edit(0, "again");
  boxes.clear();
  // Without the file's new state noted at the last save, this one would find a changed time and
  // ask again.
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(dir.Read("doc.tex"), "again\n");
}

TEST_F(SaveIdentityTest, APartOfAFileIsNeverSavedOverIt) {
  // 300 lines of 240 bytes: 72 KB in a 64 KB arena.
  std::string file;
  for (int i = 0; i < 300; ++i) file += std::string(238, 'z') + "\r\n";
  static std::string other;
  other = dir.File("part.tex");
  SaveFileRequester = [](char* name, size_t size, const char*) {
    std::snprintf(name, size, "%s", other.c_str());
  };
  // No keeps the first part and Return loads the rest; neither is the whole file, so both must be
  // refused the same way.
  for (const char* answer : {"n", "\r"}) {
    SCOPED_TRACE(answer);
    dir.Write("big.tex", file);
    if (*answer == 'n')
      Answer(answer);
    else
      Answer(KEY_RETURN);
    ASSERT_TRUE(LoadDocument(dir.File("big.tex").c_str()));
    EXPECT_TRUE(BufferFormat & FORMAT_PARTIAL);
    EXPECT_TRUE(BufferFlags & BUF_READ_ONLY);
    ShowStatus(true);
    EXPECT_NE(console.Text(24).find("part: read-only"), std::string::npos) << console.Text(24);
    // Edit changes the record although the buffer is read-only, so the refusal below comes from
    // SaveFile and not from a lack of changes.
    Edit(0, "changed");
    boxes.clear();
    Answer(KEY_RETURN);
    EXPECT_FALSE(SaveFile(SAVE_ALWAYS));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("was loaded only in part"), std::string::npos) << boxes[0];
    EXPECT_EQ(dir.Read("big.tex"), file) << "the file on disk is whole";
    // Under another name the part is a file of its own.
    ASSERT_TRUE(SaveFile(SAVE_AS));
    EXPECT_EQ(dir.Read("part.tex").substr(0, 9), "changed\r\n");
    EXPECT_FALSE(BufferFormat & FORMAT_PARTIAL);
    EXPECT_EQ(dir.Read("big.tex"), file);
  }
}

TEST_F(SaveIdentityTest, OnlyRegularFilesAreLoaded) {
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // /dev/zero has no end, and opening a pipe for reading without a writer blocks, so a load that
  // did not check the file type first could hang here.
  for (std::string path : {std::string("/dev/zero"), dir.File("pipe")}) {
    SCOPED_TRACE(path);
    boxes.clear();
    Answer(KEY_RETURN);
    EXPECT_FALSE(LoadDocument(path.c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("System Error"), std::string::npos) << boxes[0];
  }
  // LoadFile itself refuses a handle that is no regular file.
  int handle = DosOpen("/dev/zero", DOS_READ);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(LoadFile(handle), LOAD_ERROR);
  DosClose(handle);
}

// A file whose mode lets nobody write it (0444) is not written unasked,
// whoever runs the editor (root may write it all the same): Return takes
// No, the default; Yes writes it and keeps the mode.
TEST_F(SaveIdentityTest, AReadOnlyFileAsksBeforeItIsWritten) {
  ASSERT_EQ(Load("locked.tex", "old\n"), LOAD_DONE);
  ASSERT_EQ(chmod(dir.File("locked.tex").c_str(), 0444), 0);
  Edit(0, "new");
  Answer(KEY_RETURN);
  EXPECT_FALSE(SaveFile(SAVE_ALWAYS));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("is read-only."), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Save anyway?"), std::string::npos) << boxes[0];
  EXPECT_EQ(dir.Read("locked.tex"), "old\n");
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
  Answer("y");
  EXPECT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("locked.tex"), "new\n");
  EXPECT_EQ(Stat("locked.tex").st_mode & 07777, 0444u);
}

TEST_F(SaveIdentityTest, AChangeInTheCursorLineAloneIsAskedAbout) {
  ASSERT_EQ(Load("doc.tex", "one\n"), LOAD_DONE);
  LineBuffer = TextOf("typed");
  BufferFlags |= BUF_LINE_DIRTY;
  Answer(KEY_ESC);
  EXPECT_FALSE(SaveFile(SAVE_IF_MODIFIED));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Buffer has been modified"), std::string::npos) << boxes[0];
  EXPECT_EQ(dir.Read("doc.tex"), "one\n");
  Answer(KEY_RETURN);
  EXPECT_TRUE(SaveFile(SAVE_IF_MODIFIED));
  EXPECT_EQ(dir.Read("doc.tex"), "typed\n");
}

}  // namespace
