/*
 * Compiles small help sources in memory and checks that HelpDatabase gives back what the compiler
 * produced, then that it refuses damaged copies. Damage may show at the open or only at a topic's
 * load, so those tests go through OpenAndLoadAll, which does both. Broken markup is tried on
 * single lines first and then inside a whole database.
 */
#include "help/help_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/help/help_fixture.h"
#include "tools/helpc/help_writer.h"

namespace {

// Writes the low byte first over four existing bytes; the image is not lengthened, so at + 4 must
// lie within it.
void Put32(std::string& image, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<char>(v >> (8 * i));
}
void Put16(std::string& image, size_t at, uint16_t v) {
  image[at] = static_cast<char>(v);
  image[at + 1] = static_cast<char>(v >> 8);
}
uint32_t TopicOffset(const std::string& image, int index) {
  // Index entries: offset, then the name and its NUL.
  size_t at = kHelpHeaderSize;
  // The search starts past the four offset bytes, which may hold zeros themselves, and so stops at
  // the NUL that ends the name.
  for (int i = 0; i < index; ++i) at = image.find('\0', at + 4) + 1;
  return HelpGet32(reinterpret_cast<const uint8_t*>(image.data()) + at);
}

// Opens the image and loads every topic: the first error, or OK.
HelpError OpenAndLoadAll(std::string image) {
  HelpDatabase db;
  HelpError e = db.Open(std::move(image));
  HelpTopicText text;
  for (int i = 0; e == HelpError::OK && i < db.TopicCount(); ++i) e = db.Load(i, text);
  return e;
}

TEST(HelpFile, ReadsWhatTheCompilerWrote) {
  HelpCompiled compiled;
  std::string image = CompileHelp(kSmallHelp, &compiled);
  HelpDatabase db;
  ASSERT_EQ(db.Open(image), HelpError::OK);
  ASSERT_EQ(db.TopicCount(), 4);  // three topics and the alias
  EXPECT_EQ(db.Find("DEFAULT"), 0);
  EXPECT_EQ(db.Find("goto"), -1) << "names are case-sensitive";
  EXPECT_EQ(db.Find(""), -1);
  // Topics keep their compiled order in the index, so number i means the same topic on both sides.
  for (size_t i = 0; i < compiled.topics.size(); ++i) {
    HelpTopicText text;
    ASSERT_EQ(db.Load(static_cast<int>(i), text), HelpError::OK);
    EXPECT_EQ(text.text, HelpRecords(compiled.topics[i]));
    EXPECT_EQ(text.title, compiled.topics[i].title);
    ASSERT_EQ(text.lines.size(), compiled.topics[i].lines.size());
  }
  HelpTopicText alias, b;
  ASSERT_EQ(db.Load(db.Find("b2"), alias), HelpError::OK);
  ASSERT_EQ(db.Load(db.Find("B"), b), HelpError::OK);
  EXPECT_EQ(alias.text, b.text);
  EXPECT_EQ(b.title, " B");
  // The text holds NULs, so its length comes from sizeof. \x01 is followed by a palette entry: 5
  // for bold, 6 for italic, 0 for plain text. The literal is split after \x05 because the b of
  // "bold" would be read as another hex digit.
  const char bold[] =
      "\x01\x05"
      "bold\x01\x00 and \x01\x06italic\x01\x00 text";
  EXPECT_EQ(b.lines[0], std::string_view(bold, sizeof bold - 1));
}

TEST(HelpFile, DamagedDatabasesAreRefused) {
  const std::string good = CompileHelp(kSmallHelp);
  ASSERT_EQ(OpenAndLoadAll(good), HelpError::OK);
  // A topic's data starts with L in four bytes, K in two at +4 and the bit count in four at +6;
  // the later cases overwrite these.
  uint32_t first = TopicOffset(good, 0);
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    HelpError expected;
  } cases[] = {
      {"wrong identifier", [](std::string& s) { s[2] = 'X'; }, HelpError::CORRUPT},
      {"no symbol has a frequency",
       [](std::string& s) { s.replace(4, 1024, std::string(1024, '\0')); }, HelpError::NO_EXPAND},
      {"index larger than the file", [](std::string& s) { Put32(s, 1028, 0x7FFFFFFF); },
       HelpError::CORRUPT},
      {"more topics than the index holds", [](std::string& s) { Put16(s, 1032, 300); },
       HelpError::CORRUPT},
      {"topic offset past the end", [](std::string& s) { Put32(s, kHelpHeaderSize, 0xFFFFFFF0); },
       HelpError::CORRUPT},
      {"L of 65,536 or more", [&](std::string& s) { Put32(s, first, 70000); }, HelpError::CORRUPT},
      {"L larger than the data", [&](std::string& s) { Put32(s, first, 60000); },
       HelpError::CORRUPT},
      {"K larger than the data", [&](std::string& s) { Put16(s, first + 4, 5000); },
       HelpError::CORRUPT},
      {"no records", [&](std::string& s) { Put16(s, first + 4, 0); }, HelpError::CORRUPT},
      {"bit count past the coded bytes", [&](std::string& s) { Put32(s, first + 6, 0xFFFFFFF0); },
       HelpError::CORRUPT},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so the damage does not add up.
    std::string image = good;
    c.damage(image);
    EXPECT_EQ(OpenAndLoadAll(image), c.expected) << c.name;
  }
  // Cut anywhere, the file is refused at the open or at a topic's load.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_NE(OpenAndLoadAll(good.substr(0, n)), HelpError::OK) << "cut at " << n;
  }
}

TEST(HelpFile, LinesWithBrokenMarkupAreRefused) {
  // A button is \x02, its label, \x03 and a two-byte topic number, low byte first. Lines that end
  // in a NUL need an explicit length, or the literal would lose it.
  struct Case {
    const char* name;
    std::string line;
    bool valid;
  } cases[] = {
      {"plain", "text", true},
      {"a button", std::string("\x02go\x03\x01\x00", 6), true},
      {"a colour", std::string("\x01\x05x\x01\x00y", 6), true},
      {"button without its end", "\x02go", false},
      {"end cut short", std::string("\x02go\x03\x01", 5), false},
      {"end without a start", std::string("go\x03\x01\x00", 5), false},
      {"nested buttons", std::string("\x02\x02go\x03\x01\x00", 7), false},
      {"link to a topic that does not exist", std::string("\x02go\x03\x09\x00", 6), false},
      {"colour without its entry", "x\x01", false},
  };
  // With three topics the numbers 0 to 2 exist, so target 1 passes and 9 fails.
  for (const Case& c : cases) EXPECT_EQ(HelpLineValid(c.line, 3), c.valid) << c.name;

  // Such a line in a topic makes the topic corrupt.
  HelpCompiled compiled;
  // Built by hand to get past the source parser: the writer and Open accept the unclosed button,
  // and Load finds it.
  compiled.topics.push_back(HelpCompiledTopic{"DEFAULT", " Contents", {"ok", "\x02go"}});
  std::string image, error;
  ASSERT_TRUE(HelpWriteDatabase(compiled, image, error)) << error;
  HelpDatabase db;
  ASSERT_EQ(db.Open(image), HelpError::OK);
  HelpTopicText text;
  EXPECT_EQ(db.Load(0, text), HelpError::CORRUPT);
}

}  // namespace
