#include "storage/virtual_file_text.h"

#include <cstdint>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/text_codes.h"
#include "storage/virtual_file.h"

namespace {

// The same bound as the largest arena the editor reserves.
constexpr uint32_t kMaxImage = kArenaReserve;
// The marks of the layouts of whole lines and of 16-bit columns, and the
// state bit of a piece that the next record continues in the latter.
constexpr uint16_t kTag = 0xFFFE;
constexpr uint16_t kNarrowTag = 0xFFFF;
constexpr uint8_t kOldJoined = 0x10;

uint32_t Load32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool ReadAll(const char* path, std::string* bytes) {
  DosHandle file(DosOpen(path, 0));
  if (!file.valid()) return false;
  int32_t size = DosSeek(file.get(), 0, 2);
  if (size < kVirtualPrefixBytesNarrow || static_cast<uint32_t>(size) > kMaxImage) return false;
  if (DosSeek(file.get(), 0, 0) != 0) return false;
  bytes->resize(static_cast<size_t>(size));
  return DosRead(file.get(), bytes->data(), static_cast<uint32_t>(size)) == size;
}

}  // namespace

bool ReadVirtualFileText(const char* imagePath, std::vector<std::string>* lines) {
  std::string bytes;
  if (!ReadAll(imagePath, &bytes)) return false;
  const auto* image = reinterpret_cast<const uint8_t*>(bytes.data());
  // Field by field: the marker of this layout, the records' length and the
  // last line's number.
  uint16_t tag = static_cast<uint16_t>(image[4] | image[5] << 8);
  if (tag != kTag && tag != kNarrowTag) return false;
  // The earlier layout kept a line longer than 249 characters in pieces.
  bool pieces = tag == kNarrowTag;
  uint64_t prefix = pieces ? kVirtualPrefixBytesNarrow : kVirtualPrefixBytes;
  if (prefix > bytes.size()) return false;
  uint32_t top = Load32(image + 12);
  uint32_t lastLine = Load32(image + 16);
  uint64_t tableAt = prefix + top;
  uint64_t tableEnd = tableAt + 4ull * (static_cast<uint64_t>(lastLine) + 1);
  // The codes and the document's stamp follow the table when the format
  // word says so: an image cut short loses them first.
  uint16_t format = static_cast<uint16_t>(image[6] | image[7] << 8);
  uint64_t imageEnd = tableEnd + ((format & kVirtualCodesFollow) ? kCodesBytes : 0) +
                      ((format & kVirtualStampFollows) ? kVirtualStampBytes : 0);
  if (imageEnd > bytes.size()) return false;
  const uint8_t* records = image + prefix;
  lines->clear();
  lines->reserve(lastLine + 1);
  bool joined = false;
  for (uint32_t line = 0; line <= lastLine; ++line) {
    // The table lies in memory order: line lastLine first.
    uint32_t offset = Load32(image + tableAt + 4ull * (lastLine - line));
    std::string text;
    bool joins = false;
    if (offset != NO_RECORD) {
      if (static_cast<uint64_t>(offset) + 2 > top) return false;
      LineRecord record{const_cast<uint8_t*>(records + offset)};
      // The earlier layout knew one-byte lengths only.
      if (record.Wide() && (pieces || uint64_t{offset} + 5 > top)) return false;
      if (uint64_t{offset} + record.Header() + record.Length() > top) return false;
      text.assign(reinterpret_cast<const char*>(record.Text()), record.Length());
      joins = pieces && (record.State() & kOldJoined);
    }
    if (joined)
      lines->back() += text;
    else
      lines->push_back(std::move(text));
    joined = joins;
  }
  return true;
}

bool VirtualFileMatchesDocument(const char* imagePath, const char* document) {
  // An image that carries the document's stamp is compared by it: size,
  // time to the nanosecond and inode.
  std::string bytes;
  if (!ReadAll(imagePath, &bytes)) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  uint16_t format = static_cast<uint16_t>(p[6] | p[7] << 8);
  uint16_t tag = static_cast<uint16_t>(p[4] | p[5] << 8);
  if ((tag == kTag || tag == kNarrowTag) && (format & kVirtualStampFollows) &&
      bytes.size() >= static_cast<size_t>(kVirtualPrefixBytesNarrow + kVirtualStampBytes)) {
    const uint8_t* stamp = p + bytes.size() - kVirtualStampBytes;
    auto load64 = [](const uint8_t* q) {
      return Load32(q) | static_cast<uint64_t>(Load32(q + 4)) << 32;
    };
    FileStamp kept{static_cast<int64_t>(load64(stamp)), static_cast<int64_t>(load64(stamp + 8)),
                   load64(stamp + 16)};
    if (kept.size >= 0) return StampOfFile(document) == kept;
  }
  DosHandle image(DosOpen(imagePath, 0));
  DosHandle file(DosOpen(document, 0));
  if (!image.valid() || !file.valid()) return false;
  uint32_t imageTime = DosGetFileTime(image.get());
  return imageTime != 0 && imageTime == DosGetFileTime(file.get());
}
