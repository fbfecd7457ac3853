// Playback of stored macros read from a profile that may be damaged: the
// player hands out the events the bytes hold and stops at the value's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/memory_console.h"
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

}  // namespace
