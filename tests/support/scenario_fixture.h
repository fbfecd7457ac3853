// The folder a scenario runs the whole editor in: TMP points there and it
// holds an empty profile, as on a first start; the variable store the run
// filled is cleared after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/test_block.h"

class ScenarioFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The editor's words for a run on doc.tex, written with document, and
  // the folder's profile.
  std::vector<std::string> DocumentWords(const std::string& document);

  TempDir dir;
  TestBlock block;
};
