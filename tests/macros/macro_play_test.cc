// Recording and playback of stored macros, read from a profile that may be
// damaged: the player hands out the events the bytes hold and stops at the
// value's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "macros/keyboard_macros.h"

namespace {

class MacroPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventSetLearnKey(KEY_CTRL_L);
    EventSetHelpKey(KEY_F1);
    MacroInstall(nullptr);
  }
  void TearDown() override { EventSetMacroHandler(nullptr); }

  // Plays the bytes as F6's macro: the keys handed out up to the learn key
  // that ends every playback (at most limit of them).
  std::vector<KeyCode> Play(const std::vector<uint8_t>& bytes, size_t limit = 400) {
    MacroPlay(bytes.data(), bytes.size(), 1);
    std::vector<KeyCode> keys;
    while (MacroState() == 3 && keys.size() < limit) {
      KeyCode key = EventGet()->key;
      if (key != KEY_CTRL_L) keys.push_back(key);
    }
    return keys;
  }

  MemoryConsole console;
};

TEST_F(MacroPlayTest, DamagedValuesStopAtTheirEnd) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<KeyCode> keys;
  };
  const Case cases[] = {
      {"as recorded", {0x61, 0x1E, 0, 0, 0x62, 0x30, 0, 0, 0, 0, 0, 0}, {0x1E61, 0x3062}},
      {"no terminating 0", {0x61, 0x1E, 0, 0, 0x62, 0x30, 0, 0}, {0x1E61, 0x3062}},
      {"an odd length", {0x61, 0x1E, 0, 0, 0x62}, {0x1E61}},
      {"a key word without its shift word", {0x61, 0x1E, 0, 0, 0x62, 0x30}, {0x1E61, 0x3062}},
      {"a single byte", {0x61}, {}},
      {"a character's key word out of range: the key as it stands",
       {0x00, 0xFE, 0x41, 0x00, 0x20, 0xFE, 0x41, 0x00, 0, 0, 0, 0},
       {kKeyCharacter, 0xFE20}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Play(c.bytes), c.keys);
    EXPECT_EQ(MacroState(), 0);
  }
}

TEST_F(MacroPlayTest, AValueLongerThanAnyRecordingPlaysNoFurtherThanOne) {
  // 1,000 events without a 0 word: a recording holds at most 150, and the
  // 151st pair of its stored length.
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 1000; ++i) bytes.insert(bytes.end(), {0x61, 0x1E, 0, 0});
  EXPECT_EQ(Play(bytes).size(), 151u);
  EXPECT_EQ(MacroState(), 0);
}

TEST_F(MacroPlayTest, NothingStartsWhileAMacroPlaysOrIsRecorded) {
  std::vector<uint8_t> ab = {0x61, 0x1E, 0, 0, 0x62, 0x30, 0, 0, 0, 0};
  std::vector<uint8_t> c = {0x63, 0x2E, 0, 0, 0, 0};
  MacroPlay(ab.data(), ab.size(), 0);
  MacroPlay(c.data(), c.size(), 2);
  EXPECT_EQ(MacroState(), 2);
  EXPECT_EQ(EventGet()->key, 0x1E61);
  EXPECT_EQ(EventGet()->key, 0x3062);
  EXPECT_EQ(EventGet()->key, KEY_CTRL_L);
  EventReaderState().macroState = 1;
  MacroPlay(c.data(), c.size(), 2);
  EXPECT_EQ(MacroState(), 1);
  EventReaderState().macroState = 0;
}

// Characters beyond code page 437 are recorded with their character and
// play back as the same events from the bytes the profile keeps; code
// page 437's keep their keys.
TEST_F(MacroPlayTest, TypedCharactersRecordAndPlayThroughTheStoredBytes) {
  using Typed = std::pair<KeyCode, char32_t>;
  const std::vector<Typed> expected = {
      {kKeyCharacter, U'\u0416'}, {kKeyCharacter, U'\u4E2D'}, {0x0082, 0}, {kKeyCharacter, U'\U0001F600'}};
  console.Key(KEY_CTRL_L).Typed("\xD0\x96\xE4\xB8\xAD\xC3\xA9\xF0\x9F\x98\x80");
  console.Key(KEY_CTRL_L).Key(KEY_F5).Key(KEY_ESC);
  std::vector<Typed> recorded;
  for (size_t i = 0; i < expected.size(); ++i) {
    ConsoleEvent* ev = EventGet();
    recorded.push_back({ev->key, ev->character});
  }
  EXPECT_EQ(EventGet()->key, KEY_ESC) << "the recorder took the learn key and F5";
  EXPECT_EQ(recorded, expected);

  auto* bytes = static_cast<const uint8_t*>(VarGet(kVarMacros, nullptr));
  ASSERT_NE(bytes, nullptr);
  std::vector<uint8_t> stored(bytes, bytes + VarLength(kVarMacros));
  EXPECT_EQ(stored, (std::vector<uint8_t>{0x00, 0xFE, 0x16, 0x04, 0x00, 0xFE, 0x2D, 0x4E,
                                          0x82, 0x00, 0x00, 0x00, 0x01, 0xFE, 0x00, 0xF6,
                                          0, 0, 0, 0}));
  MacroPlay(stored.data(), stored.size(), 0);
  std::vector<Typed> played;
  while (MacroState() == 2) {
    ConsoleEvent* ev = EventGet();
    if (ev->key != KEY_CTRL_L) played.push_back({ev->key, ev->character});
  }
  EXPECT_EQ(played, expected);
}

}  // namespace
