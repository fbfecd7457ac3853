/*
 * Looks up option and switch names of the map, and checks that letter case is ignored while a
 * shortened, lengthened or empty name yields nullptr.
 */
#include "config/map_keys.h"

#include <gtest/gtest.h>

#include "core/varstore.h"

namespace {

TEST(MapKeys, NamesMatchWhateverTheCaseOfTheirLettersAndNothingElse) {
  for (const char* name : {"TabStops", "tabstops", "TABSTOPS", "tAbStOpS"}) {
    const MapKey* key = FindMapKey(name);
    ASSERT_NE(key, nullptr) << name;
    EXPECT_EQ(key->id, kVarTabStops);
  }
  for (const char* name : {"TabStop", "TabStopsX", "", "Tab_Stops"}) {
    EXPECT_EQ(FindMapKey(name), nullptr) << name;
  }
  // kVarTexSwitches holds several switches, so a lookup gives the bit number along with the id.
  const MapSwitch* batch = FindMapSwitch("texbatchmode");
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->id, kVarTexSwitches);
  EXPECT_EQ(batch->bit, 3);
  EXPECT_EQ(FindMapSwitch("TexBatchMod"), nullptr);
}

}  // namespace
