/*
 * Makes a uniquely named directory under TMPDIR, or /tmp when that is unset or empty, and reads
 * and writes files in it byte for byte.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/pwtest.XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs the string's writable buffer.
  char* made = mkdtemp(pattern.data());
  if (made) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which matters in a destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path file = File(name);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream all;
  // A file that cannot be opened reads as an empty string, like an empty file.
  all << in.rdbuf();
  return all.str();
}
