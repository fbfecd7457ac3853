/*
 * Tests the path of a goto request from typed text to the editor that receives it. GotoParseTarget
 * reads what the user typed, GotoFormatRequest and GotoParseRequest convert the line sent over the
 * socket, and GotoSend delivers it to a listener made by GotoListen, where GotoAccept picks it up.
 * Sender and listener run in the same process, which works because a connection waits in the
 * listener's queue until it is accepted. The socket tests also check who may own or reach the
 * socket's name and folder.
 */
#include "core/dos/goto_socket.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/temp_dir.h"

namespace {

TEST(GotoSocket, TargetsAsTypedAfterGoto) {
  struct Case {
    const char* text;
    bool ok;
    const char* file;
    uint32_t line, column;
  } cases[] = {
      {"chapters/intro.tex:12", true, "chapters/intro.tex", 12, 0},
      {"intro.tex:12:7", true, "intro.tex", 12, 7},
      {"a:b.tex:3", true, "a:b.tex", 3, 0},  // a ':' in the name stays
      {"intro.tex", false, "", 0, 0},
      {"intro.tex:", false, "", 0, 0},
      {"intro.tex:-3", false, "", 0, 0},
      {"intro.tex:0", false, "", 0, 0},
      {"intro.tex:x", false, "", 0, 0},
      {":12", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    GotoRequest r;
    std::string why;
    EXPECT_EQ(GotoParseTarget(c.text, r, why), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_FALSE(why.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(r.file, c.file) << c.text;
    EXPECT_EQ(r.line, c.line) << c.text;
    EXPECT_EQ(r.column, c.column) << c.text;
  }
}

TEST(GotoSocket, OnlyTheOneRequestFormIsUnderstood) {
  GotoRequest r;
  ASSERT_TRUE(GotoParseRequest("goto 12 3 /doc/a b.tex\n", r));
  EXPECT_EQ(r.file, "/doc/a b.tex");
  EXPECT_EQ(r.line, 12u);
  EXPECT_EQ(r.column, 3u);
  EXPECT_EQ(GotoFormatRequest(r), "goto 12 3 /doc/a b.tex\n");
  // Each of these breaks one rule or more: the newline must close the text and be its only one,
  // the line is at least 1, the column is required, and the path is absolute. 99999999999 does not
  // fit the 32-bit line.
  for (const char* bad :
       {"", "goto 12 3 /a", "goto 0 0 /a\n", "goto -1 0 /a\n", "goto 1 /a\n", "goto 1 0 a.tex\n",
        "goto 1 0 \n", "GOTO 1 0 /a\n", "hello\n", "goto 1 0 /a\nx\n", "goto 99999999999 0 /a\n"}) {
    EXPECT_FALSE(GotoParseRequest(bad, r)) << bad;
  }
  // The length is given because a plain literal would end at the NUL; the 14 bytes include the
  // NUL, the b and the newline.
  EXPECT_FALSE(GotoParseRequest(std::string_view("goto 1 0 /a\0b\n", 14), r));
}

// Points XDG_RUNTIME_DIR and TMPDIR into a temporary folder, so that no test touches the socket of
// an editor really running, and restores both afterwards.
class GotoSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    saved_ = old ? old : "";
    // Kept apart from the value, so that a variable that was not set is removed again and not left
    // behind as an empty one.
    had_ = old != nullptr;
    runtime_ = dir_.File("run");
    // Mode 0700 matters: a runtime folder that others may enter is passed over.
    mkdir(runtime_.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    const char* tmp = std::getenv("TMPDIR");
    savedTmp_ = tmp ? tmp : "";
    hadTmp_ = tmp != nullptr;
    setenv("TMPDIR", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    Restore("XDG_RUNTIME_DIR", had_, saved_);
    Restore("TMPDIR", hadTmp_, savedTmp_);
  }
  static void Restore(const char* name, bool had, const std::string& value) {
    if (had)
      setenv(name, value.c_str(), 1);
    else
      unsetenv(name);
  }
  std::string SocketPath() const { return runtime_ + "/penwright-goto"; }

  TempDir dir_;
  std::string runtime_, saved_, savedTmp_;
  bool had_ = false, hadTmp_ = false;
};

TEST_F(GotoSocketTest, ARequestReachesTheNewestEditorOnly) {
  GotoRequest request{"/doc/intro.tex", 12, 0};
  std::string why;
  EXPECT_EQ(GotoSend(request, why), GotoSendResult::NO_EDITOR);

  int older = GotoListen();
  ASSERT_GE(older, 0);
  struct stat st;
  ASSERT_EQ(lstat(SocketPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The second listener takes over the name. The older descriptor stays open, but new connections
  // no longer reach it.
  int newer = GotoListen();
  ASSERT_GE(newer, 0);

  ASSERT_EQ(GotoSend(request, why), GotoSendResult::SENT) << why;
  GotoRequest got;
  // GotoAccept must return at once when no connection waits, or the test would hang here.
  EXPECT_FALSE(GotoAccept(older, got));
  ASSERT_TRUE(GotoAccept(newer, got));
  EXPECT_EQ(got.file, "/doc/intro.tex");
  EXPECT_EQ(got.line, 12u);
  EXPECT_FALSE(GotoAccept(newer, got)) << "one request, taken once";

  GotoStopListening(newer);
  EXPECT_NE(lstat(SocketPath().c_str(), &st), 0) << "the newest editor's name goes with it";
  close(older);
}

TEST_F(GotoSocketTest, AMalformedRequestIsDroppedAndTheNextOneServed) {
  int listener = GotoListen();
  ASSERT_GE(listener, 0);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, SocketPath().c_str());
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Sent by hand, as GotoSend would only produce a well-formed request.
  ASSERT_EQ(write(fd, "goto x\n", 7), 7);
  close(fd);
  GotoRequest got;
  // The bad request is used up by this call, so it does not stand in front of the one sent next.
  EXPECT_FALSE(GotoAccept(listener, got));
  std::string why;
  ASSERT_EQ(GotoSend(GotoRequest{"/a.tex", 2, 5}, why), GotoSendResult::SENT);
  ASSERT_TRUE(GotoAccept(listener, got));
  EXPECT_EQ(got.column, 5u);
  GotoStopListening(listener);
}

// The launcher listens and hands the socket on; only a listening one is
// taken over.
TEST_F(GotoSocketTest, TheEditorTakesOverOnlyAListeningSocket) {
  int launcher = GotoListen();
  ASSERT_GE(launcher, 0);
  // dup yields another descriptor for the same listening socket, with close-on-exec cleared. The
  // flag found set below is therefore the work of GotoAdoptListener.
  int handed = dup(launcher);
  EXPECT_EQ(GotoAdoptListener(std::to_string(handed).c_str()), handed);
  EXPECT_EQ(fcntl(handed, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  std::string why;
  ASSERT_EQ(GotoSend(GotoRequest{"/a.tex", 4, 0}, why), GotoSendResult::SENT);
  GotoRequest got;
  EXPECT_TRUE(GotoAccept(handed, got));
  close(handed);

  int plain = open(dir_.File("run").c_str(), O_RDONLY | O_DIRECTORY);
  int connected = socket(AF_UNIX, SOCK_STREAM, 0);
  // In turn a folder, a socket on which listen was never called, a number with a letter after it,
  // no number, and a descriptor that is not open.
  for (const std::string& text : {std::to_string(plain), std::to_string(connected),
                                  std::string("12x"), std::string(""), std::string("99999")}) {
    EXPECT_EQ(GotoAdoptListener(text.c_str()), -1) << text;
  }
  close(plain);
  close(connected);
  GotoStopListening(launcher);
}

TEST_F(GotoSocketTest, ADeadEditorsNameIsClearedAndOthersAreRefused) {
  std::string why;
  // A socket nobody listens on any more: no editor, and the name goes.
  int dead = GotoListen();
  ASSERT_GE(dead, 0);
  // Closing without GotoStopListening leaves the name in the folder, as an editor that died would.
  close(dead);
  EXPECT_EQ(GotoSend(GotoRequest{"/a.tex", 1, 0}, why), GotoSendResult::NO_EDITOR);
  struct stat st;
  EXPECT_NE(lstat(SocketPath().c_str(), &st), 0);

  // A plain file planted under the name, and a socket others may use.
  dir_.Write("run/penwright-goto", "x");
  EXPECT_EQ(GotoSend(GotoRequest{"/a.tex", 1, 0}, why), GotoSendResult::REFUSED);
  EXPECT_NE(why.find("refused"), std::string::npos) << why;
  // GotoSend refused the plain file, so the test clears the name itself before it listens there.
  unlink(SocketPath().c_str());
  int open = GotoListen();
  ASSERT_GE(open, 0);
  chmod(SocketPath().c_str(), 0666);
  EXPECT_EQ(GotoSend(GotoRequest{"/a.tex", 1, 0}, why), GotoSendResult::REFUSED);
  GotoRequest got;
  // The refusal comes before anything is delivered: nothing waits at the listener.
  EXPECT_FALSE(GotoAccept(open, got));
  GotoStopListening(open);

  // A runtime folder others may enter is not used: the private folder
  // under TMPDIR is.
  chmod(runtime_.c_str(), 0755);
  std::string path = GotoSocketPath(why);
  EXPECT_EQ(path, dir_.path() + "/penwright-" + std::to_string(geteuid()) + "/penwright-goto");
  struct stat folder;
  // The fallback folder was not made by the test, so GotoSocketPath creates it, closed to other
  // users.
  ASSERT_EQ(lstat((dir_.path() + "/penwright-" + std::to_string(geteuid())).c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

}  // namespace
