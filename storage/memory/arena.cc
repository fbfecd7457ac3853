#include "storage/memory/arena.h"

#include <algorithm>

#include "core/dos/dos.h"
#include "core/errors.h"
#include "storage/undo_ring.h"

TextArena Arena;

namespace {

constexpr uint32_t kParagraph = 16;
// DOS can report no larger block than this.
constexpr uint32_t kLargestRequest = 0xFFFF;

}  // namespace

uint32_t ArenaInit() {
  return ArenaInit(kArenaSize + kArenaChildReserve);
}

uint32_t ArenaInit(uint32_t available) {
  ArenaRelease();
  uint32_t paragraphs = available / kParagraph;
  if (paragraphs > kLargestRequest) paragraphs = kLargestRequest;
  uint8_t* block = nullptr;
  if (paragraphs >= kArenaMinimumFree / kParagraph) {
    uint32_t take = paragraphs - kArenaChildReserve / kParagraph;
    if (take > kArenaSize / kParagraph) take = kArenaSize / kParagraph;
    block = static_cast<uint8_t*>(DosAlloc(take));
    paragraphs = take;
  }
  if (!block) {
    PrintError(ERR_ARENA);
    return 0;
  }
  Arena.base = block;
  Arena.size = paragraphs * kParagraph;
  Arena.tableEnd = (Arena.size - 1) & ~3u;
  ArenaClear();
  return Arena.size;
}

uint32_t ArenaReserve() {
  ArenaRelease();
  uint64_t available = DosAvailableMemory();
  uint8_t* block = nullptr;
  uint64_t size = 0;
  if (available >= kArenaMinimumFree) {
    size = std::min<uint64_t>(available - kArenaChildReserve, kArenaReserve) & ~uint64_t{15};
    block = static_cast<uint8_t*>(DosReserve(size));
    // A system that counts address space as memory (strict overcommit) may
    // refuse that much: half as much is asked for, down to the designed size.
    while (!block && size / 2 >= kArenaSize) {
      size = (size / 2) & ~uint64_t{15};
      block = static_cast<uint8_t*>(DosReserve(size));
    }
  }
  if (!block) {
    PrintError(ERR_ARENA);
    return 0;
  }
  Arena.base = block;
  Arena.reserved = true;
  Arena.size = static_cast<uint32_t>(size);
  Arena.tableEnd = (Arena.size - 1) & ~3u;
  ArenaClear();
  return Arena.size;
}

int ArenaRelease() {
  if (Arena.base && Arena.reserved) {
    DosUnreserve(Arena.base, Arena.size);
  } else if (Arena.base) {
    DosFree(Arena.base);
  }
  Arena = TextArena{};
  return 1;
}

namespace {

// The pages of a reserved arena go back to the system when the buffer is
// emptied, so that a large file once held (or a load given up half way)
// costs nothing afterwards; pages never used cost nothing to give back.
// Line 0's slot keeps its page.
void DiscardPages() {
  if (Arena.reserved && Arena.base) DosDiscard(Arena.base, Arena.tableEnd);
}

}  // namespace

// Line 0 starts without a record, so that every slot names a live record
// or none.
void ArenaClear() {
  ArenaChanging();
  ArenaLineChanged(0);
  UndoReset();
  DiscardPages();
  Arena.top = 0;
  Arena.lastLine = 0;
  Arena.Table().Set(0, NO_RECORD);
}

bool RecordWouldFit(uint32_t length) {
  if (length > kMaxLineLength) return false;
  uint32_t need = LineRecord::HeaderFor(length) + length;
  if (Arena.top + need < Arena.LowSlot()) return true;
  for (uint32_t at = 0; at < Arena.top; at += Arena.Record(at).Extent()) {
    LineRecord record = Arena.Record(at);
    if (!record.Live() && record.Length() >= need) return true;
  }
  return false;
}

uint32_t AllocateRecord(uint32_t length, uint32_t line) {
  if (length > kMaxLineLength) return NO_RECORD;
  uint32_t need = LineRecord::HeaderFor(length) + length;
  LineTable table = Arena.Table();
  uint32_t previous = table.Get(line);

  if (Arena.top + need < Arena.LowSlot()) {
    if (previous != NO_RECORD) Arena.Record(previous).SetLive(false);
    uint32_t offset = Arena.top;
    Arena.top += need;
    Arena.Record(offset).Init(length);
    return offset;
  }

  uint32_t found = 0;
  while (found < Arena.top) {
    LineRecord record = Arena.Record(found);
    if (!record.Live() && record.Length() >= need) break;
    found += record.Extent();
  }
  if (found >= Arena.top) return NO_RECORD;

  // Neither record may come back through undo once this one is handed on.
  UndoForgetRecord(found);
  if (previous != NO_RECORD) {
    UndoForgetRecord(previous);
    Arena.Record(previous).SetLive(false);
  }
  // The dead record keeps its header and shrinks; the new one takes the
  // last need bytes of its extent.
  LineRecord dead = Arena.Record(found);
  uint32_t remaining = dead.Length() - need;
  dead.SetLength(remaining);
  uint32_t offset = found + dead.Header() + remaining;
  Arena.Record(offset).Init(length);
  return offset;
}
