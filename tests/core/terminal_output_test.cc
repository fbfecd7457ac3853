// What the console sends to terminals of different kinds: the capabilities
// terminfo gives for each TERM, and the bytes of a frame in their colours,
// without background-colour erase and in an 8-bit character set.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/console/terminal_capabilities.h"
#include "core/console/terminal_charset.h"
#include "tests/support/terminal_model.h"
#include "core/console/terminal_output.h"
#include "core/console/terminal_renderer.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kRows = 25;

// Renders cells on a fresh screen in the given output, then restores the default.
std::string RenderIn(const TerminalOutput& output, const std::vector<ScreenCell>& cells) {
  SetTerminalOutput(output);
  TerminalScreen screen;
  screen.rows = kRows;
  TerminalCursor cursor;
  cursor.visible = false;
  std::string out;
  RenderFrame(screen, cells.data(), kRows, cursor, out);
  SetTerminalOutput(TerminalOutput{});
  return out;
}

// A menu bar (black on cyan, a red hot letter), bright white on blue text
// and a box line, over a blue screen.
std::vector<ScreenCell> MenuFrame() {
  std::vector<ScreenCell> cells(kScreenColumns * kRows, PcCell(0x1720));
  for (int x = 0; x < kScreenColumns; ++x) cells[static_cast<size_t>(x)] = PcCell(0x3020);
  const char* bar = " File  Edit";
  for (int i = 0; bar[i]; ++i) cells[static_cast<size_t>(i)] = PcCell(static_cast<uint16_t>(0x3000 | bar[i]));
  cells[1] = PcCell(0x3446);  // F in red
  const char* text = "Caf\x82";
  for (int i = 0; text[i]; ++i)
    cells[static_cast<size_t>(kScreenColumns * 2 + i)] =
        PcCell(static_cast<uint16_t>(0x1F00 | static_cast<uint8_t>(text[i])));
  for (int x = 10; x < 20; ++x) cells[static_cast<size_t>(kScreenColumns * 3 + x)] = PcCell(0x17C4);
  return cells;
}

bool HasCsiFinal(const std::string& out, char final) {
  for (size_t at = out.find("\x1B["); at != std::string::npos; at = out.find("\x1B[", at + 1)) {
    size_t end = out.find_first_not_of("0123456789;?", at + 2);
    if (end != std::string::npos && out[end] == final) return true;
  }
  return false;
}

TEST(TerminalCapabilities, FromTerminfoForEachKindOfTerminal) {
  struct Row {
    const char* term;
    const char* colorterm;
    bool fullScreen;
    TerminalColours colours;
    bool erase, alternate, mouse, cursorShape;
  };
  const Row rows[] = {
      {"xterm-256color", nullptr, true, TerminalColours::SIXTEEN, true, true, true, true},
      {"xterm-256color", "truecolor", true, TerminalColours::DIRECT, true, true, true, true},
      {"xterm-256color", "24bit", true, TerminalColours::DIRECT, true, true, true, true},
      {"screen", nullptr, true, TerminalColours::EIGHT, false, true, true, false},
      {"tmux-256color", nullptr, true, TerminalColours::SIXTEEN, false, true, true, true},
      {"linux", nullptr, true, TerminalColours::EIGHT, true, false, true, false},
      {"vt100", nullptr, true, TerminalColours::NONE, false, false, false, false},
      {"vt100", "truecolor", true, TerminalColours::NONE, false, false, false, false},
      {"dumb", nullptr, false, TerminalColours::SIXTEEN, true, true, true, true},
      {"", nullptr, false, TerminalColours::SIXTEEN, true, true, true, true},
      {nullptr, nullptr, false, TerminalColours::SIXTEEN, true, true, true, true},
      // No entry: what xterm does.
      {"no-such-terminal-qz", nullptr, true, TerminalColours::SIXTEEN, true, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.term ? row.term : "(unset)");
    TerminalCapabilities caps = TerminalCapabilitiesFor(row.term, row.colorterm);
    EXPECT_EQ(caps.fullScreen, row.fullScreen);
    if (!row.fullScreen) continue;
    EXPECT_EQ(caps.colours, row.colours);
    EXPECT_EQ(caps.backgroundErase, row.erase);
    EXPECT_EQ(!caps.enterAlternate.empty(), row.alternate);
    EXPECT_EQ(caps.mouse, row.mouse);
    EXPECT_EQ(caps.cursorShape, row.cursorShape);
  }
  EXPECT_TRUE(TerminalCapabilitiesFor("linux", nullptr).rxvtFunctionKeys);
  EXPECT_TRUE(TerminalCapabilitiesFor("rxvt-unicode-256color", nullptr).rxvtFunctionKeys);
  EXPECT_FALSE(TerminalCapabilitiesFor("xterm-256color", nullptr).rxvtFunctionKeys);
  EXPECT_EQ(TerminalCapabilitiesFor("vt100", nullptr).keypadOn, "\x1B[?1h\x1B=");
  EXPECT_EQ(TerminalCapabilitiesFor("vt100", nullptr).acsc.substr(0, 4), "``aa");
}

TEST(TerminalOutput, ColoursAsTheTerminalHasThem) {
  std::vector<ScreenCell> cells = MenuFrame();
  struct Row {
    const char* term;
    TerminalColours colours;
    std::vector<std::string> present, absent;
  };
  const Row rows[] = {
      // Sixteen colours: bright white as 97, PC blue (1) as ANSI blue (44).
      {"xterm", TerminalColours::SIXTEEN, {"97", "44"}, {"38;2", ";1;"}},
      // The Linux console: bright as bold, no 90-97 or 100-107.
      {"linux", TerminalColours::EIGHT, {"\x1B[1;", "37", "44"}, {"97", "38;2", "10"}},
      // Exact colours: PC blue is 0000AA, PC red AA0000, bright white FFFFFF.
      {"truecolor",
       TerminalColours::DIRECT,
       {"48;2;0;0;170", "38;2;170;0;0", "38;2;255;255;255", "48;2;0;170;170"},
       {"97", "44"}},
      // No colours: the light bar is reverse video, bright text bold.
      {"vt100", TerminalColours::NONE, {"\x1B[7m", "\x1B[1;27m"}, {"44", "37", "38;2", "30"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.term);
    TerminalOutput output;
    output.colours = row.colours;
    std::string out = RenderIn(output, cells);
    for (const std::string& s : row.present) EXPECT_NE(out.find(s), std::string::npos) << s << " in " << out;
    for (const std::string& s : row.absent) EXPECT_EQ(out.find(s), std::string::npos) << s;
  }
}

// GNU screen's default (no bce) erases in the terminal's own colours: the
// console never erases in colour there, it sends the blanks.
TEST(TerminalOutput, WithoutBackgroundEraseBlanksAreSent) {
  std::vector<ScreenCell> cells = MenuFrame();
  TerminalOutput erase;
  std::string with = RenderIn(erase, cells);
  TerminalOutput screen;
  screen.colours = TerminalColours::EIGHT;
  screen.backgroundErase = false;
  std::string without = RenderIn(screen, cells);
  EXPECT_NE(with.find("\x1B[2J"), 0u);
  EXPECT_TRUE(HasCsiFinal(with, 'K') || with.size() < 1000) << "a blue screen erased in blue";
  EXPECT_EQ(without.rfind("\x1B[0m\x1B[2J", 0), 0u) << "cleared in the default colours first";
  EXPECT_FALSE(HasCsiFinal(without, 'K'));
  EXPECT_FALSE(HasCsiFinal(without, 'X'));
  EXPECT_GE(std::count(without.begin(), without.end(), ' '), kScreenColumns * kRows - 30);
}

// An ISO-8859-1 terminal gets that set: e acute as one byte, box lines
// through the line-drawing set, no UTF-8 at all.
TEST(TerminalOutput, AnEightBitLocaleGetsItsOwnSetAndLineDrawing) {
  TerminalCapabilities xterm = TerminalCapabilitiesFor("xterm-256color", nullptr);
  TerminalCharset latin1 = BuildTerminalCharset("ISO-8859-1", xterm);
  ASSERT_FALSE(latin1.utf8);
  EXPECT_EQ(latin1.glyphs[0x82], "\xE9");
  EXPECT_EQ(latin1.glyphs[0xC4], xterm.enterAcs + "q" + xterm.exitAcs);
  EXPECT_EQ(latin1.glyphs[0xCD], xterm.enterAcs + "q" + xterm.exitAcs) << "double lines as single";
  EXPECT_EQ(latin1.glyphs['A'], "A");
  EXPECT_EQ(latin1.upperHalf[0xE9 - 0x80], U'\u00E9');
  EXPECT_EQ(latin1.ToUtf8("Caf\xE9\tok"), "Caf\xC3\xA9\tok") << "a paste in the terminal's set";
  // Without line drawing (no acsc): ASCII.
  TerminalCapabilities plain = xterm;
  plain.acsc.clear();
  TerminalCharset bare = BuildTerminalCharset("ISO-8859-1", plain);
  EXPECT_EQ(bare.glyphs[0xC4], "-");
  EXPECT_EQ(bare.glyphs[0xDA], "+");
  EXPECT_EQ(bare.glyphs[0xB3], "|");

  TerminalOutput output;
  output.charset = &latin1;
  std::string out = RenderIn(output, MenuFrame());
  EXPECT_NE(out.find("Caf\xE9"), std::string::npos);
  for (unsigned char c : out) EXPECT_TRUE(c < 0x80 || c == 0xE9) << "byte " << static_cast<int>(c);
  // Ten box lines in a row are one run of line drawing.
  EXPECT_NE(out.find(xterm.enterAcs + "qqqqqqqqqq" + xterm.exitAcs), std::string::npos);
  // A character the set lacks is a '?', a wide one with a blank for its
  // second cell; one the set has is its byte.
  std::vector<ScreenCell> cells = MenuFrame();
  ScreenCell* row = cells.data() + kScreenColumns * 5;
  row[0] = MakeCell(U'\u4E2D', 0x17);
  row[1] = MakeCell(kCellContinuation, 0x17);
  row[2] = MakeCell(U'\u0142', 0x17);
  row[3] = MakeCell(U'\u00FC', 0x17);
  row[4] = MakeCell(U'\u202E', 0x17);  // right-to-left override
  EXPECT_NE(RenderIn(output, cells).find("? ?\xFC?"), std::string::npos);

  // UTF-8 by any spelling is UTF-8.
  EXPECT_TRUE(BuildTerminalCharset("utf8", xterm).utf8);
  EXPECT_TRUE(BuildTerminalCharset("UTF-8", xterm).utf8);
}

TEST(TerminalOutput, TheLocalesCharacterSet) {
  struct Row {
    const char* lcAll;
    const char* codeset;
  };
  // A locale this machine lacks counts by the set its name gives.
  const Row rows[] = {
      {"C.UTF-8", "UTF-8"},
      {"C", "UTF-8"},
      {"POSIX", "UTF-8"},
      {"de_DE.ISO-8859-1", "ISO-8859-1"},
      {"xx_YY.ISO-8859-15@euro", "ISO-8859-15"},
      {"xx_YY", "UTF-8"},
      {"xx_YY.NO-SUCH-SET", "UTF-8"},
  };
  const char* saved = std::getenv("LC_ALL");
  std::string keep = saved ? saved : "";
  for (const Row& row : rows) {
    setenv("LC_ALL", row.lcAll, 1);
    std::string codeset = LocaleCodeset();
    // A real ISO-8859-1 locale names its set its own way.
    if (codeset == "ISO-8859-1" || codeset == "ISO_8859-1") codeset = "ISO-8859-1";
    if (codeset == "ISO-8859-15" || codeset == "ISO_8859-15") codeset = "ISO-8859-15";
    EXPECT_EQ(codeset, row.codeset) << row.lcAll;
  }
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

// A real ISO-8859-1 locale, made for the test with localedef (where the
// system has the locale sources) under a name that does not say its set:
// the set is the locale's own.
TEST(TerminalOutput, ARealIsoLatin1LocaleNamesItsSet) {
  TempDir dir;
  std::string made = dir.File("latin");
  std::string command = "localedef -i en_US -f ISO-8859-1 '" + made + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot make an ISO-8859-1 locale here";
  // In a child process: glibc keeps a little memory for LOCPATH for good,
  // which the leak check would report.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  std::fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("LOCPATH", dir.path().c_str(), 1);
    setenv("LC_ALL", "latin", 1);
    std::string name = LocaleCodeset();
    ssize_t written = write(pipeFds[1], name.data(), name.size());
    _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
  }
  close(pipeFds[1]);
  char buffer[64];
  ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_GT(n, 0);
  std::string codeset(buffer, static_cast<size_t>(n));
  EXPECT_EQ(codeset, "ISO-8859-1");
  TerminalCharset charset = BuildTerminalCharset(codeset, TerminalCapabilitiesFor("xterm", nullptr));
  EXPECT_FALSE(charset.utf8);
  EXPECT_EQ(charset.glyphs[0x81], "\xFC");
}

}  // namespace
