// A buffer fixture with a folder for document, backup and temporary files,
// and file slot 0 as the current slot.
#pragma once

#include <string>

#include "tests/support/buffer_fixture.h"
#include "tests/support/temp_dir.h"

class FileFixture : public BufferFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes name with bytes and loads it into slot 0; returns LoadFile's result.
  int Load(const std::string& name, const std::string& bytes);
  // Loads the file as it is on disk into slot 0.
  int LoadExisting(const std::string& name);
  // A changed line, as the editor makes it.
  void Edit(uint32_t line, const std::string& text);
  bool Exists(const std::string& name) const;

  TempDir dir;
};
