// The folder a scenario runs the whole editor in: TMP points there and it
// holds an empty profile, as on a first start; the variable store the run
// filled is cleared after each test.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

class ScenarioFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  TempDir dir;
};
