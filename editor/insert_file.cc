#include "editor/insert_file.h"

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/shorten_path.h"
#include "editor/current_line.h"
#include "editor/insert_text.h"
#include "editor/split_line.h"
#include "editor/view.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/encoding.h"
#include "storage/lines.h"
#include "storage/undo.h"
#include "ui/msgbox.h"

namespace {

constexpr uint32_t kPiece = 32768;

TextClassifier ClassifyFile(int handle) {
  TextClassifier classifier;
  static uint8_t piece[kPiece];
  int32_t n;
  while ((n = DosRead(handle, piece, kPiece)) > 0) classifier.Feed(piece, static_cast<size_t>(n));
  DosSeek(handle, 0, DOS_SEEK_SET);
  return classifier;
}

// Feeds the file's characters to the buffer one at a time.
class Merger {
 public:
  explicit Merger(bool utf8) : utf8_(utf8) {}

  // False at the first refused insertion.
  bool Feed(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      // A CR ends a line only with the LF after it; alone it is a byte.
      if (afterCr_) {
        afterCr_ = false;
        if (data[i] == '\n') {
          if (!SplitLine(0, 1)) return false;
          continue;
        }
        if (!Character('\r')) return false;
      }
      if (pendingLength_ > 0 || (utf8_ && data[i] >= 0x80)) {
        if (!Continue(data[i])) return false;
        continue;
      }
      if (!Byte(data[i])) return false;
    }
    return true;
  }
  // The file's end: a CR that ended it is a byte of the last line.
  bool Finish() {
    if (!afterCr_) return true;
    afterCr_ = false;
    return Character('\r');
  }

 private:
  // A multi-byte UTF-8 character, collected across pieces.
  bool Continue(uint8_t b) {
    pending_[pendingLength_++] = b;
    uint8_t c;
    int used = DecodeCp437Char(pending_, pendingLength_, &c, &BufferCodes);
    if (used == 0 && pendingLength_ < sizeof pending_) return true;
    pendingLength_ = 0;
    return used < 0 || Character(c);
  }

  bool Byte(uint8_t b) {
    if (b == '\r') {
      afterCr_ = true;
      return true;
    }
    if (b == '\n') return SplitLine(0, 1);
    return Character(b);
  }

  bool Character(uint8_t c) {
    if (c == 0xFF) return true;
    char ch = c == 0 ? ' ' : static_cast<char>(c);
    return InsertString(std::string_view(&ch, 1));
  }

  bool utf8_;
  bool afterCr_ = false;
  uint8_t pending_[3] = {};
  size_t pendingLength_ = 0;
};

}  // namespace

bool InsertFile(const char* path) {
  DosHandle file(DosOpen(path, DOS_READ));
  // A device or a pipe never ends: only regular files are merged.
  DosFileStatus status;
  if (file.valid() && (!DosStatHandle(file.get(), &status) || !status.regular)) {
    DosErrorBox(LastDosError ? LastDosError : 5, path);
    return false;
  }
  if (!file.valid()) {
    DosErrorBox(LastDosError, path);
    return false;
  }
  // UTF-8 becomes code page 437 where the buffer converts; a buffer kept
  // byte for byte takes the bytes as they are, so it stays what it was.
  TextClassifier classifier = ClassifyFile(file.get());
  bool decode = (classifier.Format() & FORMAT_UTF8) && !(BufferFormat & FORMAT_UTF8_BYTES);
  // Its characters beyond code page 437 take codes of the buffer's, which
  // only a buffer written in UTF-8 has; there its control bytes must be no
  // codes either, or they would come out as the characters of those codes.
  TextCodes codes = classifier.Codes();
  if (!decode) codes = TextCodes{{}, codes.held};
  bool fits = (BufferFormat & FORMAT_UTF8) ? MergeCodes(codes, BufferCodes) : codes.Empty();
  if (!fits) {
    char shown[kScreenColumns];
    ShortenName(shown, path, kScreenColumns - 7);
    ErrorBox(HELP_DEFAULT, "'%s'\nholds characters this text\nhas no codes left for.", shown);
    return false;
  }
  Merger merger(decode);
  uint16_t wrap = View.wrapColumn;
  uint16_t flags = BufferFlags;
  --DisplayEnable;
  BufferFlags &= ~BUF_AUTO_INDENT;
  UndoBeginCommand(View.cursorColumn);
  static uint8_t piece[kPiece];
  bool inserted = true;
  int32_t n;
  while (inserted && (n = DosRead(file.get(), piece, kPiece)) > 0) {
    inserted = merger.Feed(piece, static_cast<size_t>(n));
  }
  inserted = inserted && merger.Finish();
  ++DisplayEnable;
  View.wrapColumn = wrap;
  uint16_t changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  BufferFlags = static_cast<uint16_t>((flags | changed) & ~(BUF_MARK_ACTIVE | BUF_SHIFT_SELECT));
  StoreCurrentLine();
  UndoEndCommand();
  RedrawAll = RedrawMarks = RedrawStatus = 1;
  return inserted;
}
