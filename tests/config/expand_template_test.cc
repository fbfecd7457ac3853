// Command templates against a small map file: every escape, the map
// commands and the expression language, the limits and their messages, the
// response file, the environment, and file names that must reach a shell
// as one word. The table runs over the map file read whole and line by line
// from disk, with LF and with CR LF line ends.
#include "config/expand_template.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "config/map_file.h"
#include "config/profile_links.h"
#include "core/console/console.h"
#include "core/varstore.h"
#include "storage/temp_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"

namespace {

// Bit 3 (value 8) of the long stored under kVarTexSwitches, which ?TexBatchMode tests in the map.
constexpr uint32_t kTexBatchMode = 1u << 3;

// A section runs to the next header, so [tex] is empty and %(tex) expands to nothing. The
// oversized lines pass their limits clearly: [longarg] has 266 characters against 250, and the
// string in [envlong] has 132 against 123. The comment of 301 characters in [long] must do no
// harm, as the "ok" after it is still found.
std::vector<std::string> MapLines() {
  return {
      "# Switches and keys of the tests.",
      "[allfonts]",
      "# found for \"all\": it comes first",
      "[all]",
      "arg \"never\"",
      "[tex]",
      "[opts]",
      "arg \"-x\" ?TexBatchMode \"b\" : \"n\"",
      "  arg \" \"",
      "[compare]",
      "arg =PrintOutput \"prn\" \"P\" : \"F\"",
      "arg !=PrintOutput \"prn\" \"p\" : \"f\"",
      "arg ! ?TexBatchMode \"-\" : \"+\"",
      "arg ?TexBatchMode \"B\" : =PrintOutput \"prn\" \"nP\" : \"nF\"",
      "[outer]",
      "arg \"<\"",
      "use \"inner\"",
      "arg \">\"",
      "use \"\"",
      "[inner]",
      "arg \"in\" \"\" \":\"",
      "[keys]",
      "arg TabStops \"|\" SearchString \"|\" $PW_TEST_VAR \"|\" $PW_UNSET_VAR \"|\"",
      "not a command: ignored",
      "[unknownkey]",
      "arg \"<\" NoSuchKey \">\"",
      "[unknownswitch]",
      "arg ?NoSuchSwitch \"on\" : \"off\"",
      "[loop]",
      "use \"loop\"",
      "[quote]",
      "arg \"unbalanced",
      "[long]",
      "#" + std::string(300, 'c'),
      "arg \"ok\"",
      "[longarg]",
      "arg \"" + std::string(260, 'a') + "\"",
      "[env]",
      "set \"pw_test_name=C:\\TEX\"",
      "[envlong]",
      "set \"x=" + std::string(130, 'v') + "\"",
      "[envbad]",
      "set \"no equals sign\"",
      "[response]",
      "write \"first\"",
      "write \"\"",
      "write \"second\" \" line\"",
      "[responsefail]",
      "write \"line\"",
      "arg \"unbalanced",
  };
}

std::string MapText(bool crlf, bool large) {
  std::string text;
  const char* end = crlf ? "\r\n" : "\n";
  // Comment lines before the first header put the file past 64 KB.
  if (large) {
    // Each padding line has 61 characters, so 1200 of them take 74,400 bytes with LF and 75,600
    // with CR LF, both above 65,536. Standing before the first header, they belong to no section.
    for (int i = 0; i < 1200; ++i)
      text += "# padding of the large map file" + std::string(30, '.') + end;
  }
  for (const std::string& line : MapLines()) text += line + end;
  return text;
}

// One form of the map file: crlf picks the line ends, and large makes the file too big to be read
// whole.
struct Variant {
  const char* name;
  bool crlf;
  bool large;
};
// Test names and listings show the variant's name, not its bytes.
void PrintTo(const Variant& variant, std::ostream* os) {
  *os << variant.name;
}

class ExpandTemplateTest : public ::testing::TestWithParam<Variant> {
 protected:
  // The map path and the temporary directory are global settings, so they must be in place before
  // a test calls Expand.
  void SetUp() override {
    dir.Write("pw.map", MapText(GetParam().crlf, GetParam().large));
    SetMapFilePath(dir.File("pw.map").c_str());
    SetTempDirectory(dir.path().c_str());
    setenv("PW_TEST_VAR", "from env", 1);
    unsetenv("PW_UNSET_VAR");
    // Every message box is read and closed with Esc.
    ui.console.OnExhausted([this] {
      std::string screen;
      for (int y = 0; y < ui.console.Rows(); ++y) screen += ui.console.Text(y) + "\n";
      // Each box uses up the one Esc queued below, so messages.size() is the number of boxes
      // shown.
      messages.push_back(screen);
      ui.console.Key(KEY_ESC);
      return true;
    });
  }
  // These settings outlive the fixture; left alone, they would point later tests at this test's
  // folder and carry its environment names along.
  void TearDown() override {
    SetMapFilePath("pw.map");
    SetTempDirectory("");
    ProfileClearEnvironmentNames();
  }

  // The expansion, or "FAIL" when it failed.
  std::string Expand(const char* commandTemplate, const char* file = "/doc/paper.tex") {
    char out[kCommandLineSize];
    if (!ExpandTemplate(out, commandTemplate, file)) return "FAIL";
    return out;
  }
  // Rows are joined by line feeds, so the text is found only if it stands within a single row.
  bool Shown(const std::string& text) const {
    for (const std::string& screen : messages) {
      if (screen.find(text) != std::string::npos) return true;
    }
    return false;
  }

  TempDir dir;
  UiScreen ui;
  std::vector<std::string> messages;
};

// One row of the table: the store values to set, the template to expand and what must come out. A
// null file stands for /doc/paper.tex.
struct Case {
  const char* commandTemplate;
  const char* file;
  uint32_t texSwitches;
  const char* printOutput;
  const char* expected;
  const char* message;  // a line the one message box shows; null: none
};

// For "%(compare)" with "prn" and batch mode off, the four lines give "P" (equal), "f" (not
// unequal), "-" (the negated switch) and "nP" (the switch is off, so the nested comparison
// decides): "Pf-nP". With "lpt1" and batch mode on, each choice turns over and gives "Fp+B".
TEST_P(ExpandTemplateTest, TemplatesExpandAsTheMapSays) {
  // A name without a folder gets "./", and so does "-x/-rf.tex", which keeps its leading dash from
  // being read as an option. The dot in "/a.b/c" belongs to the folder, so %e is empty. Unknown
  // escapes and a lone final percent sign vanish. An unknown key or switch shows a message, yet
  // the expansion goes on, with nothing for the key and "off" for the switch; the faults further
  // down end in "FAIL".
  const Case cases[] = {
      {"latex %(tex) %/%b.%e", "/doc/paper.tex", 0, "", "latex  /doc/paper.tex", nullptr},
      {"[%p][%/][%b][%e]", "file.tex", 0, "", "[./][./][file][tex]", nullptr},
      {"%p%b.%e", "-x/-rf.tex", 0, "", "./-x/-rf.tex", nullptr},
      {"[%p][%b][%e]", "/a.b/c", 0, "", "[/a.b/][c][]", nullptr},
      {"100%% %x%y done%", "/doc/paper.tex", 0, "", "100%  done", nullptr},
      {"%f", "/d/a.tex", 0, "", "lplain", nullptr},
      {"%f", "/d/a.tex", 1u << 10, "", "plain", nullptr},
      {"%f", "/d/a.tex", 3u << 10, "", "plaing", nullptr},
      {"%(opts)", nullptr, kTexBatchMode, "", "-xb ", nullptr},
      {"%(opts)", nullptr, 0, "", "-xn ", nullptr},
      {"%(compare)", nullptr, 0, "prn", "Pf-nP", nullptr},
      {"%(compare)", nullptr, kTexBatchMode, "lpt1", "Fp+B", nullptr},
      {"%(outer)", nullptr, 0, "", "<in:>", nullptr},
      {"%(keys)", nullptr, 0, "", "2|find|from env||", nullptr},
      {"%(unknownkey)", nullptr, 0, "", "<>", "'NoSuchKey' is not an editor switch"},
      {"%(unknownswitch)", nullptr, 0, "", "off", "'NoSuchSwitch' is not a binary switch"},
      {"%(long)", nullptr, 0, "", "ok", nullptr},
      {"run %(tex", nullptr, 0, "", "FAIL", "Missing ')'."},
      {"run %(te x)", nullptr, 0, "", "FAIL", "Missing ')'."},
      {"run %(nosuch)", nullptr, 0, "", "FAIL", "This section is unknown:"},
      {"%(loop)", nullptr, 0, "", "FAIL", "Sections nested too deeply:"},
      {"%(quote)", nullptr, 0, "", "FAIL", "Missing '\"' in"},
      {"%(longarg)", nullptr, 0, "", "FAIL", "Line exceeds 250 chars"},
      {"%(envlong)", nullptr, 0, "", "FAIL", "Environment string exceeds 123 chars:"},
      {"%(envbad)", nullptr, 0, "", "FAIL", "Error in environment string:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandTemplate);
    // Drops the boxes of the previous case, so that the count below belongs to this one.
    messages.clear();
    VarSetLong(kVarTexSwitches, c.texSwitches);
    VarSetWord(kVarTabStops, 2);
    VarSetString(kVarSearchString, "find");
    VarSetString(kVarPrintOutput, c.printOutput);
    EXPECT_EQ(Expand(c.commandTemplate, c.file ? c.file : "/doc/paper.tex"), c.expected);
    if (c.message) {
      EXPECT_EQ(messages.size(), 1u);
      EXPECT_TRUE(Shown(c.message)) << (messages.empty() ? "" : messages[0]);
    } else {
      // gtest evaluates the streamed part only when the check fails, and then messages[0] exists.
      EXPECT_TRUE(messages.empty()) << messages[0];
    }
  }
}

// 249 characters are the longest line that passes. The second template yields 200 + 4 + 60 = 264,
// because [opts] gives four characters whether batch mode is on or off.
TEST_P(ExpandTemplateTest, TheCommandLineStopsShortOf250Characters) {
  std::string at249(249, 'x');
  EXPECT_EQ(Expand(at249.c_str()), at249);
  EXPECT_TRUE(messages.empty());
  std::string over = std::string(200, 'y') + "%(opts)" + std::string(60, 'z');
  EXPECT_EQ(Expand(over.c_str()), "FAIL");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(Shown("Line exceeds 249 chars"));
  // The message quotes the first 73 characters.
  EXPECT_TRUE(Shown("'" + std::string(73, 'y') + "'"));
}

TEST_P(ExpandTemplateTest, SetPutsTheNameAsWrittenIntoTheChildsEnvironment) {
  unsetenv("pw_test_name");
  // A set command adds nothing to the command line; its only effect is on the environment.
  EXPECT_EQ(Expand("%(env)"), "");
  // The child inherits this process's environment, so printenv shows what a started program would
  // see, with the name still in lower case.
  FILE* child = popen("printenv pw_test_name", "r");
  ASSERT_NE(child, nullptr);
  char got[64] = {};
  ASSERT_NE(std::fgets(got, sizeof got, child), nullptr);
  pclose(child);
  EXPECT_STREQ(got, "C:\\TEX\n");
  // Registered for the profile's environment copy.
  ProfileStoreEnvironmentCopy();
  // The entry has 12 + 1 + 6 = 19 characters, followed by its own zero byte and one more that
  // closes the list: 21 bytes. The length is passed explicitly because a string built from the
  // literal alone would stop at the first zero.
  EXPECT_EQ(std::string(static_cast<const char*>(VarGet(kVarEnvironmentCopy, "")),
                        VarLength(kVarEnvironmentCopy)),
            std::string("pw_test_name=C:\\TEX\0\0", 21));
  unsetenv("pw_test_name");
}

TEST_P(ExpandTemplateTest, WriteFillsOneResponseFileAndAFailureDeletesIt) {
  EXPECT_EQ(Expand("%(response)"), "");
  std::string name = VarGetString(kVarThisFile);
  EXPECT_EQ(name, dir.File("pw0428a0.tmp"));
  // The empty write leaves no blank line, and the two strings of the last one share a line. The
  // ends are LF even when the map uses CR LF.
  EXPECT_EQ(dir.Read("pw0428a0.tmp"), "first\nsecond line\n");
  struct stat info;
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  // Only the owner may read or write the file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The next expansion's file replaces it; a failure deletes its own and
  // leaves the name in the store.
  EXPECT_EQ(Expand("%(responsefail)"), "FAIL");
  EXPECT_NE(stat(name.c_str(), &info), 0);
  std::string failed = VarGetString(kVarThisFile);
  EXPECT_FALSE(failed.empty());
  EXPECT_NE(stat(failed.c_str(), &info), 0);
}

TEST_P(ExpandTemplateTest, AResponseFileThatCannotBeCreatedFailsTheExpansion) {
  // This sub-folder does not exist, so no file can be created in it.
  SetTempDirectory(dir.File("missing").c_str());
  EXPECT_EQ(Expand("%(response)"), "FAIL");
  EXPECT_TRUE(Shown("Could not open temporary response file"));
}

TEST_P(ExpandTemplateTest, AMissingMapFileRunsNothing) {
  SetMapFilePath(dir.File("none.map").c_str());
  // The template names no section and still fails: the map file must open before anything is
  // expanded.
  EXPECT_EQ(Expand("latex %/%b.%e"), "FAIL");
  EXPECT_TRUE(Shown("Could not open map file"));
  EXPECT_TRUE(Shown(dir.File("none.map")));
}

// Lets a real shell read the expanded command and compares what printf received with the original
// name. The names hold blanks, quotes, backslashes, wildcards and command substitutions, which the
// shell would split or replace if they were not quoted.
TEST_P(ExpandTemplateTest, FileNamesReachTheShellAsOneUnchangedWord) {
  const char* names[] = {
      "/tmp/x y/it's a $(touch pwned) `id`.tex",
      "/tmp/plain_name-1.2+3,4:5@6%7=8.tex",
      "/tmp/\"double\" \\back\\ *star?.tex",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // "%%s" arrives as "%s", and folder, base and extension must join into one word. With several
    // words printf would repeat its format and the blanks between them would be lost.
    std::string command = Expand("printf %%s %p%b.%e", name);
    ASSERT_NE(command, "FAIL");
    // Runs inside dir, so that a touch carried out by mistake would leave "pwned" where the last
    // check looks.
    FILE* child = popen((std::string("cd ") + dir.path() + " && " + command).c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string got;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child)) got += buffer;
    EXPECT_EQ(pclose(child), 0);
    EXPECT_EQ(got, name);
  }
  struct stat info;
  EXPECT_NE(stat(dir.File("pwned").c_str(), &info), 0);
}

// Runs each TEST_P above once per map form. The last argument turns the variant's name into the
// test's suffix, which gtest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MapForms, ExpandTemplateTest,
                         ::testing::Values(Variant{"InMemory", false, false},
                                           Variant{"InMemoryCrLf", true, false},
                                           Variant{"FromDisk", false, true},
                                           Variant{"FromDiskCrLf", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks that the size really selects the way of reading, on which the variants above rely.
TEST(MapFileTest, SmallFilesAreReadWholeLargeOnesLineByLine) {
  TempDir dir;
  dir.Write("small.map", MapText(false, false));
  dir.Write("large.map", MapText(true, true));
  MapFile small, large;
  ASSERT_TRUE(small.Open(dir.File("small.map").c_str()));
  ASSERT_TRUE(large.Open(dir.File("large.map").c_str()));
  EXPECT_TRUE(small.InMemory());
  EXPECT_FALSE(large.InMemory());
  // Blanks before the section name are skipped, so both calls look for [keys].
  int64_t a = small.FindSection("  keys"), b = large.FindSection("keys");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  char la[kMapLineMax + 1], lb[kMapLineMax + 1];
  bool longA, longB;
  ASSERT_GE(small.ReadLine(a, la, &longA), 0);
  ASSERT_GE(large.ReadLine(b, lb, &longB), 0);
  // Compares the lines, not the positions, because the padding moves the section in the large
  // file. The small file has LF and the large one CR LF, so equal text also shows that line ends
  // are removed.
  EXPECT_STREQ(la, lb);
  EXPECT_EQ(small.FindSection("nosuch"), -1);
}

}  // namespace
