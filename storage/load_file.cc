#include "storage/load_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/console/console.h"
#include "core/dos/dos.h"
#include "core/heap.h"
#include "storage/buffer.h"
#include "storage/encoding.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/storage_hooks.h"
#include "storage/undo.h"

namespace {

constexpr uint32_t kPieceMax = 65535;
// From this size on a file's pages are made ready before it is read.
constexpr uint32_t kPrepareFrom = 4 << 20;
constexpr uint32_t kLinesMax = 0xFFFFFFFF;  // lastLine is 32 bits
constexpr int kProgressEvery = 50;

// How the user answers a file that does not fit.
enum class Overflow { KEEP, NEXT_BLOCK, CANCEL };

Overflow AskTooLarge(bool line) {
  Answer answer = StorageAsk(line ? Question::LINE_TOO_LONG : Question::TOO_LARGE, nullptr);
  if (answer == Answer::YES) return Overflow::NEXT_BLOCK;
  if (answer == Answer::NO) return Overflow::KEEP;
  return Overflow::CANCEL;
}

// What the classification of the whole file tells the loader.
struct Classified {
  uint8_t format = 0;
  TextCodes codes;            // the codes of a file of FORMAT_UTF8
  bool ascii = false;         // no byte to decode
  bool bareLineFeeds = true;  // some line ends in LF alone
};

// The file's first size bytes once (a file that grows meanwhile is read
// to the size it had), to learn its format before any line is made.
Classified ClassifyFile(int handle, uint32_t size) {
  Classified result;
  void* piece = MemAlloc(kPieceMax);
  if (!piece) return result;  // byte for byte is always safe
  TextClassifier classifier;
  int32_t got;
  while (size > 0 && (got = DosRead(handle, piece, std::min(size, kPieceMax))) > 0) {
    classifier.Feed(static_cast<uint8_t*>(piece), static_cast<size_t>(got));
    size -= static_cast<uint32_t>(got);
  }
  MemFree(piece);
  result.ascii = classifier.Ascii();
  result.bareLineFeeds = classifier.BareLineFeeds();
  result.format = classifier.Format();
  if (result.format & FORMAT_UTF8) result.codes = classifier.Codes();
  return result;
}

// The records are written below the data they come from: output never
// overtakes input, because every piece is read with enough room in front
// of it for the record headers its lines may need beyond their line ends.
// A line is one record however long it is: one that goes on beyond a
// piece is written as far as it goes, and the next piece continues it.
class Loader {
 public:
  // An ASCII file is read byte for byte, which decodes it as well, for as
  // long as its pieces stay ASCII.
  Loader(int handle, const Classified& file, uint32_t size)
      : handle_(handle),
        utf8_((file.format & FORMAT_UTF8) && !file.ascii),
        decodeLater_((file.format & FORMAT_UTF8) && file.ascii),
        lf_(file.bareLineFeeds),
        codes_(file.codes),
        remaining_(size) {}

  // The file's last line has no line end.
  bool NoFinalEnd() const { return noFinalEnd_; }
  // At least as many lines end in LF alone as in CR LF (none at all too).
  bool MostlyLf() const { return lineFeeds_ >= pairs_; }
  // The user kept only a part of the file.
  bool Partial() const { return partial_; }

  uint8_t Run() {
    for (;;) {
      Step step = ProcessLines(remaining_ == 0);
      if (step == Step::ERROR) return LOAD_ERROR;
      if (step == Step::DONE && remaining_ == 0) break;
      if (step == Step::FULL || step == Step::LONG) {
        Overflow answer = AskTooLarge(step == Step::LONG);
        if (answer == Overflow::CANCEL) return LOAD_CANCELLED;
        partial_ = true;
        if (answer == Overflow::KEEP) {
          KeepWholeLines();
          break;
        }
        DropLines();
        continue;
      }
      step = ReadPiece();
      if (step == Step::ERROR) return LOAD_ERROR;
      if (step == Step::FULL) {
        Overflow answer = AskTooLarge(false);
        if (answer == Overflow::CANCEL) return LOAD_CANCELLED;
        partial_ = true;
        if (answer == Overflow::KEEP) {
          KeepWholeLines();
          break;
        }
        DropLines();
      }
    }
    Arena.lastLine = static_cast<uint32_t>(made_ ? made_ - 1 : 0);
    if (made_ == 0) Arena.Table().Set(0, NO_RECORD);
    Arena.top = write_;
    return LOAD_DONE;
  }

 private:
  // LONG: a line longer than any line may be.
  enum class Step { DONE, FULL, LONG, ERROR };

  // Room kept in front of a piece of `bytes` (after `carried` bytes of an
  // unfinished line) for the record headers beyond the line ends: 5 bytes
  // for each line of 256 bytes or more (and the one in progress), and in a
  // file with lines ending in LF alone 1 byte for each line (its header
  // takes 2).
  uint32_t Slack(uint32_t carried, uint32_t bytes) const {
    uint32_t wide = (carried + bytes) / kWideRecordFrom + 2;
    return 5 * wide + (lf_ ? carried + bytes + 1 : 0) + 4;
  }
  // The most lines a piece can add to the table.
  uint32_t MaxLines(uint32_t bytes) const { return (lf_ ? bytes : bytes / 2) + 2; }
  uint32_t SlotOffset() const { return Arena.tableEnd - 4 * made_; }
  bool Fits(uint32_t carried, uint32_t bytes) const {
    uint64_t need =
        uint64_t{write_} + Slack(carried, bytes) + carried + bytes + 4ull * MaxLines(bytes);
    return need <= SlotOffset();
  }

  // Moves the unread data [in, end) to sit `slack` bytes above the next
  // byte written.
  void Relocate(uint32_t slack) {
    uint32_t length = end_ - in_;
    uint32_t to = write_ + slack;
    std::memmove(Arena.base + to, Arena.base + in_, length);
    in_ = to;
    end_ = to + length;
  }

  // "Load next block": the lines made so far go, the unread data stays. A
  // line cut there begins the next block, unless it began this one too:
  // then the rest of it does.
  void DropLines() {
    if (lineStarted_ && lineRecord_ != 0) {
      std::memmove(Arena.base, Arena.base + lineRecord_, write_ - lineRecord_);
      write_ -= lineRecord_;
      lineRecord_ = 0;
      Arena.Table().Set(0, 0);
      made_ = 1;
    } else {
      write_ = 0;
      made_ = 0;
      lineRecord_ = NO_RECORD;
      lineStarted_ = false;
    }
    Relocate(Slack(0, end_ - in_));
  }

  // The first part is kept: a line cut at its end goes, unless it is the
  // only line.
  void KeepWholeLines() {
    if (!lineStarted_ || made_ <= 1) return;
    write_ = lineRecord_;
    --made_;
    lineRecord_ = NO_RECORD;
    lineStarted_ = false;
  }

  Step ReadPiece() {
    uint32_t carried = end_ - in_;
    uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(remaining_, kPieceMax));
    // The largest piece that fits, so that the arena fills up to its end.
    uint32_t low = 0, high = want;
    while (low < high) {
      uint32_t mid = low + (high - low + 1) / 2;
      if (Fits(carried, mid))
        low = mid;
      else
        high = mid - 1;
    }
    if (low == 0) return Step::FULL;
    Relocate(Slack(carried, low));
    int32_t got = DosRead(handle_, Arena.base + end_, low);
    if (got <= 0) {
      return Step::ERROR;
    }
    // A file that shrank since its size was taken ends here.
    remaining_ = static_cast<uint32_t>(got) < low ? 0 : remaining_ - low;
    // A file that changed since it was classified is decoded from here on.
    if (decodeLater_ && !AllAscii(Arena.base + end_, static_cast<uint32_t>(got))) {
      utf8_ = true;
      decodeLater_ = false;
    }
    end_ += static_cast<uint32_t>(got);
    return Step::DONE;
  }

  // Up to room characters from in_, decoded into out on the way (out lies
  // at or below in_, and a character never takes more room decoded than
  // its bytes): the bytes they took, their count in chars. In an
  // unfinished line a character cut off by stop ends the count early; in
  // a finished one its bytes count one each.
  uint32_t Measure(uint32_t stop, bool complete, uint32_t room, uint32_t& chars, uint8_t* out) {
    if (!utf8_) {
      chars = std::min<uint32_t>(stop - in_, room);
      std::memmove(out, Arena.base + in_, chars);
      return chars;
    }
    uint32_t s = in_;
    chars = 0;
    while (s < stop && chars < room) {
      // A byte of ASCII is a character.
      uint32_t run = static_cast<uint32_t>(
          AsciiPrefix(Arena.base + s, std::min<uint32_t>(stop - s, room - chars)));
      std::memmove(out + chars, Arena.base + s, run);
      s += run;
      chars += run;
      if (s >= stop || chars >= room) break;
      uint8_t c;
      int k = DecodeCp437Char(Arena.base + s, stop - s, &c, &codes_);
      if (k == 0 && !complete) break;
      out[chars] = k <= 0 ? Arena.base[s] : c;
      s += k <= 0 ? 1 : static_cast<uint32_t>(k);  // the file changed since it was classified
      ++chars;
    }
    return s - in_;
  }

  // Adds the line text [in, stop) to the line's record, made when the line
  // starts. A line that ends here and is short gets the short header; one
  // still unfinished the wide one, and keeps its last byte for the next
  // piece (it may be the CR of a CR LF).
  Step EmitText(uint32_t stop, bool complete) {
    uint32_t limit = complete || stop == in_ ? stop : stop - 1;
    if (!lineStarted_) {
      if (!complete && limit == in_) return Step::DONE;
      if (SlotOffset() < end_ || made_ >= kLinesMax) return Step::FULL;
      LineRecord record = Arena.Record(write_);
      record.Init(complete && stop - in_ < kWideRecordFrom ? 0 : kWideRecordFrom);
      record.SetState(RECORD_LIVE | RECORD_AS_READ);
      record.SetLength(0);
      Arena.Table().Set(made_, write_);
      lineRecord_ = write_;
      write_ += record.Header();
      lineChars_ = 0;
      lineStarted_ = true;
      if (++made_ % kProgressEvery == 0 && StorageHook.progress) StorageHook.progress(made_);
    }
    uint32_t chars;
    uint32_t longest = static_cast<uint32_t>(std::min<size_t>(LineLengthLimit, kMaxLineLength));
    uint32_t room = lineChars_ < longest ? longest - lineChars_ : 0;
    in_ += Measure(limit, complete, room, chars, Arena.base + write_);
    write_ += chars;
    lineChars_ += chars;
    Arena.Record(lineRecord_).SetLength(lineChars_);
    if (in_ < limit && lineChars_ >= longest) return Step::LONG;
    return Step::DONE;
  }

  // An LF ends a line, and with a CR before it the pair does; a CR alone
  // is a byte of its line.
  Step ProcessLines(bool final) {
    while (in_ < end_) {
      const uint8_t* p = Arena.base + in_;
      auto* found = static_cast<const uint8_t*>(std::memchr(p, '\n', end_ - in_));
      uint32_t stop = found ? in_ + static_cast<uint32_t>(found - p) : end_;
      bool pair = found && stop > in_ && Arena.base[stop - 1] == '\r';
      bool complete = found || final;
      Step step = EmitText(pair ? stop - 1 : stop, complete);
      if (step != Step::DONE || !complete) return step;
      EndLine(found != nullptr, pair);
      if (pair)
        ++pairs_;
      else if (found)
        ++lineFeeds_;
      lineStarted_ = false;
      in_ = stop;
      if (!found) break;
      ++in_;
    }
    return Step::DONE;
  }

  // The line's record takes its end: none when the file ends there.
  void EndLine(bool ended, bool pair) {
    if (lineRecord_ == NO_RECORD) return;
    LineRecord record = Arena.Record(lineRecord_);
    if (pair) record.SetState(static_cast<uint8_t>(record.State() | RECORD_CR_LF));
    noFinalEnd_ = !ended;
  }

  int handle_;
  bool utf8_, decodeLater_, lf_;
  const TextCodes& codes_;
  uint32_t remaining_;  // file bytes not read yet
  uint32_t write_ = 0;  // the next record's header
  uint32_t made_ = 0;   // lines made
  uint32_t in_ = 0;     // unread data [in_, end_)
  uint32_t end_ = 0;
  uint32_t lineRecord_ = NO_RECORD;  // the last record made
  uint32_t lineChars_ = 0;           // its characters so far
  bool noFinalEnd_ = false;
  uint32_t pairs_ = 0, lineFeeds_ = 0;  // lines ending in CR LF, in LF alone
  bool partial_ = false;
  bool lineStarted_ = false;  // the current line's record was made
};

}  // namespace

uint8_t LoadFile(int handle) {
  ArenaChanging();
  ArenaLineChanged(0);
  UndoReset();
  BufferCodes = TextCodes{};
  DosFileStatus status;
  bool known = DosStatHandle(handle, &status);
  // A device or a pipe has no end to read to: it is no document.
  if (!known || !status.regular) {
    ArenaClear();
    return LOAD_ERROR;
  }
  // A file larger than any arena is read as far as its first 4 GB: the
  // arena fills long before, and the question offers the next block.
  auto size = static_cast<uint32_t>(std::min<int64_t>(status.size, UINT32_MAX));
  if (DosSeek(handle, 0, DOS_SEEK_SET) != 0) {
    ArenaClear();
    return LOAD_ERROR;
  }
  // What the arena can hold is what tells the format; a later block that
  // is not ASCII is decoded from there on.
  Classified file = ClassifyFile(handle, std::min(size, Arena.size));
  if (DosSeek(handle, 0, DOS_SEEK_SET) != 0) {
    ArenaClear();
    return LOAD_ERROR;
  }
  // The pages the records of a large file that fits will take are made
  // ready in one go (only in the reserved arena: a DOS block is all there).
  uint64_t records = uint64_t{size} + size / 16;
  if (Arena.reserved && size >= kPrepareFrom && records < Arena.LowSlot()) {
    DosPrepare(Arena.base, records);
  }
  Loader loader(handle, file, size);
  uint8_t result = loader.Run();
  if (result != LOAD_DONE) {
    ArenaClear();
    return result;
  }
  BufferFormat = file.format;
  BufferCodes = file.codes;
  if (loader.MostlyLf()) BufferFormat |= FORMAT_LF;
  if (loader.NoFinalEnd()) BufferFormat |= FORMAT_NO_FINAL_END;
  if (loader.Partial()) BufferFormat |= FORMAT_PARTIAL;
  BufferStamp = FileStamp{status.size, status.modified, status.inode};
  BufferFlags &=
      ~(BUF_MODIFIED | BUF_LINE_DIRTY | BUF_PSEUDO_FILE | BUF_READ_ONLY_LOCK | BUF_MARK_ACTIVE);
  ShowBufferFlags();
  return LOAD_DONE;
}
