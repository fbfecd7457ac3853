/*
 * Codes the compiled topics with a single Huffman tree and lays out the database image in memory.
 * One pass counts byte frequencies, a second encodes each topic into a record, and the record
 * sizes then fix the offsets that the index needs. The image holds the id, the frequencies, the
 * index size, the entry count, the index and the records in topic order. It is written last, so a
 * failure leaves the caller's string as it was.
 */
#include "tools/helpc/help_writer.h"

#include <cstdint>
#include <vector>

#include "help/help_file.h"
#include "help/huffman.h"

namespace {

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

bool HelpWriteDatabase(const HelpCompiled& compiled, std::string& image, std::string& error) {
  std::vector<std::string> texts;
  uint32_t frequencies[256] = {};
  for (const HelpCompiledTopic& topic : compiled.topics) {
    texts.push_back(HelpRecords(topic));
    for (unsigned char c : texts.back()) ++frequencies[c];
  }
  HuffmanTree tree;
  if (!HuffmanBuild(frequencies, tree)) {
    error = "no text to code";
    return false;
  }

  // Each topic: L, K, B and its code.
  std::vector<std::string> records;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::vector<uint8_t> code;
    uint32_t bits = 0;
    if (!HuffmanEncode(tree, texts[i], code, &bits)) {
      error = "a byte without a code";
      return false;
    }
    std::string r;
    Put32(r, static_cast<uint32_t>(texts[i].size()));
    // The title record counts as a line too, hence the + 1.
    Put16(r, static_cast<uint32_t>(compiled.topics[i].lines.size() + 1));
    Put32(r, bits);
    r.append(code.begin(), code.end());
    records.push_back(std::move(r));
  }

  std::vector<std::pair<std::string, int>> entries;
  for (size_t i = 0; i < compiled.topics.size(); ++i)
    entries.emplace_back(compiled.topics[i].name, static_cast<int>(i));
  entries.insert(entries.end(), compiled.aliases.begin(), compiled.aliases.end());
  if (entries.size() > 0xFFFF) {
    error = "too many topics";
    return false;
  }
  // An entry is a 4-byte offset, the name and its NUL, so a two-letter name takes 7 bytes.
  size_t indexSize = 0;
  for (const auto& e : entries) indexSize += 4 + e.first.size() + 1;

  std::vector<uint32_t> offsets;
  size_t at = kHelpHeaderSize + indexSize;
  for (const std::string& r : records) {
    offsets.push_back(static_cast<uint32_t>(at));
    at += r.size();
  }
  if (at > kHelpFileMax) {
    error = "the database is too large";
    return false;
  }

  image.assign(reinterpret_cast<const char*>(kHelpFileId), sizeof kHelpFileId);
  for (uint32_t f : frequencies) Put32(image, f);
  Put32(image, static_cast<uint32_t>(indexSize));
  Put16(image, static_cast<uint32_t>(entries.size()));
  for (const auto& e : entries) {
    // An alias carries its topic's number, so it gets the same offset and the record is stored
    // once.
    Put32(image, offsets[e.second]);
    image += e.first;
    image.push_back('\0');
  }
  for (const std::string& r : records) image += r;
  return true;
}
