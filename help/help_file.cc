/*
 * Works on a help database held whole in memory and decodes its topics on demand. HelpReadFile
 * fetches the bytes, Open takes them over and builds the code tree and the index, and Load unpacks
 * one topic, passing each text line to HelpLineValid. Open must succeed before Load is of use.
 * Index names are views into image_, and a topic's title and lines are views into its own text.
 */
#include "help/help_file.h"

#include <cstring>

#include "core/dos/dos.h"

namespace {

constexpr size_t kTopicHeaderSize = 10;  // L, K, B
constexpr uint32_t kTextMax = 65535;

const uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

}  // namespace

HelpError HelpDatabase::Open(std::string image) {
  image_ = std::move(image);
  topics_.clear();
  tree_ = HuffmanTree{};
  const uint8_t* p = Bytes(image_);
  size_t size = image_.size();
  if (size < sizeof kHelpFileId || std::memcmp(p, kHelpFileId, sizeof kHelpFileId) != 0)
    return HelpError::CORRUPT;
  if (size < kHelpHeaderSize) return HelpError::CORRUPT;
  uint32_t frequencies[256];
  // The 256 counts fill bytes 4 to 1027 (the last starts at 4 + 4 * 255 = 1024), so the index size
  // follows at 1028 and the topic count at 1032.
  for (int c = 0; c < 256; ++c) frequencies[c] = HelpGet32(p + 4 + 4 * c);
  if (!HuffmanBuild(frequencies, tree_)) return HelpError::NO_EXPAND;
  uint32_t indexSize = HelpGet32(p + 1028);
  uint16_t count = HelpGet16(p + 1032);
  if (indexSize > size - kHelpHeaderSize) return HelpError::CORRUPT;
  const uint8_t* at = p + kHelpHeaderSize;
  const uint8_t* end = at + indexSize;
  for (int i = 0; i < count; ++i) {
    // The smallest entry is five bytes: a four-byte offset and the NUL of an empty name. The
    // offset itself is checked in Load.
    if (end - at < 5) return HelpError::CORRUPT;
    uint32_t offset = HelpGet32(at);
    at += 4;
    const void* nul = std::memchr(at, 0, end - at);
    if (!nul) return HelpError::CORRUPT;
    size_t length = static_cast<const uint8_t*>(nul) - at;
    topics_.push_back(Entry{offset, std::string_view(reinterpret_cast<const char*>(at), length)});
    at += length + 1;
  }
  return HelpError::OK;
}

int HelpDatabase::Find(std::string_view name) const {
  for (size_t i = 0; i < topics_.size(); ++i) {
    if (topics_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool HelpLineValid(std::string_view line, int topicCount) {
  bool inButton = false;
  for (size_t i = 0; i < line.size(); ++i) {
    switch (static_cast<uint8_t>(line[i])) {
      case HELP_COLOUR:
        // The palette byte is skipped unread, as it may have the value of a markup byte.
        if (++i >= line.size()) return false;
        break;
      case HELP_BUTTON_START:
        if (inButton) return false;
        inButton = true;
        break;
      case HELP_BUTTON_END:
        // Both target bytes must be there: with the end byte at index 2, the line needs at least 5
        // bytes.
        if (!inButton || i + 2 >= line.size()) return false;
        if (HelpGet16(reinterpret_cast<const uint8_t*>(line.data()) + i + 1) >= topicCount)
          return false;
        i += 2;
        inButton = false;
        break;
      default:
        break;
    }
  }
  return !inButton;
}

HelpError HelpDatabase::Load(int index, HelpTopicText& topic) const {
  topic.text.clear();
  topic.title = {};
  topic.lines.clear();
  if (index < 0 || index >= TopicCount()) return HelpError::CORRUPT;
  uint32_t offset = topics_[index].offset;
  size_t size = image_.size();
  // The first test keeps size - offset from wrapping below zero in the second.
  if (offset > size || size - offset < kTopicHeaderSize) return HelpError::CORRUPT;
  const uint8_t* p = Bytes(image_) + offset;
  uint32_t length = HelpGet32(p);
  uint16_t records = HelpGet16(p + 4);
  uint32_t bits = HelpGet32(p + 6);
  // One byte more than the whole bytes, even when the bits fill them exactly: 16 bits take 3
  // bytes, and so do 17.
  size_t coded = bits / 8 + 1;
  if (length > kTextMax || records == 0) return HelpError::CORRUPT;
  if (coded > size - offset - kTopicHeaderSize) return HelpError::CORRUPT;
  if (!HuffmanDecode(tree_, p + kTopicHeaderSize, coded, bits, length, topic.text))
    return HelpError::CORRUPT;

  const uint8_t* text = Bytes(topic.text);
  size_t at = 0;
  for (int r = 0; r < records; ++r) {
    // The checks in this loop keep at from passing length, so the subtraction cannot wrap.
    if (length - at < 2) return HelpError::CORRUPT;
    uint16_t n = HelpGet16(text + at);
    at += 2;
    if (n > length - at) return HelpError::CORRUPT;
    std::string_view record(topic.text.data() + at, n);
    at += n;
    if (r == 0) {
      size_t nul = record.find('\0');
      topic.title = record.substr(0, nul);
    } else {
      if (!HelpLineValid(record, TopicCount())) return HelpError::CORRUPT;
      topic.lines.push_back(record);
    }
  }
  return HelpError::OK;
}

bool HelpReadFile(const char* path, std::string& image) {
  image.clear();
  int handle = DosOpen(path, DOS_READ);
  if (handle < 0) return false;
  char chunk[8192];
  bool ok = true;
  for (;;) {
    int32_t n = DosRead(handle, chunk, sizeof chunk);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (image.size() + n > kHelpFileMax) {
      ok = false;
      LastDosError = DOS_ERR_NO_MEMORY;
      break;
    }
    image.append(chunk, n);
  }
  // DosClose may set LastDosError itself, so the cause of a failed read is kept across it.
  uint16_t error = LastDosError;
  DosClose(handle);
  if (!ok) LastDosError = error;
  return ok;
}
