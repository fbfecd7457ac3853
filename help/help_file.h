// The help database "pw.hlp": the identifier, the 256 symbol frequencies,
// the topic index (offset and name of each topic) and the Huffman-coded
// topics. Every offset, length and bit count is checked against the file,
// so a damaged or hostile file gives an error, never a read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "help/huffman.h"

constexpr uint8_t kHelpFileId[4] = {'Z', 'V', 0x3C, 0xF2};
constexpr size_t kHelpHeaderSize = 1034;  // identifier, frequencies, S, N
// The file is read whole; a larger one is taken for damaged.
constexpr size_t kHelpFileMax = 16u << 20;

// Markup bytes of a text line.
enum : uint8_t {
  HELP_COLOUR = 0x01,        // then a palette entry, 0 for HelpText
  HELP_BUTTON_START = 0x02,  // a link's text follows
  HELP_BUTTON_END = 0x03,    // then the target's index, 16 bits
};

enum class HelpError {
  OK,
  CORRUPT,    // a wrong identifier, or a size or offset the file does not hold
  NO_EXPAND,  // no symbol has a frequency: the tree cannot be built
};

// One decoded topic: the title (without its NUL) and the lines, which
// point into text.
struct HelpTopicText {
  std::string text;
  std::string_view title;
  std::vector<std::string_view> lines;
};

class HelpDatabase {
 public:
  // Takes the file's bytes and reads the header, the tree and the index.
  HelpError Open(std::string image);
  int TopicCount() const { return static_cast<int>(topics_.size()); }
  // The index of the name (exact, case-sensitive), -1 when absent.
  int Find(std::string_view name) const;
  std::string_view Name(int index) const { return topics_[index].name; }
  // Decodes topic index and checks its records and markup (colour changes
  // with their entry, buttons closed on their line, targets in the index).
  HelpError Load(int index, HelpTopicText& topic) const;

 private:
  struct Entry {
    uint32_t offset;
    std::string_view name;
  };
  std::string image_;
  HuffmanTree tree_;
  std::vector<Entry> topics_;
};

// Reads the whole file; false with LastDosError set (or 8 for a file too
// large to be a database) when it cannot.
bool HelpReadFile(const char* path, std::string& image);

// Checks one text line's markup against a database of topicCount topics.
bool HelpLineValid(std::string_view line, int topicCount);

// Little-endian fields of the file.
inline uint32_t HelpGet32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline uint16_t HelpGet16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
