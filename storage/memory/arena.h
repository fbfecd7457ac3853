// The text arena: one fixed block holding the current file's lines. Line
// records grow upward from the base, the line table of 32-bit offsets grows
// downward from the top of the block, and the free gap lies between them.
// Replacing a line gives it a new record and only marks the old one dead,
// so that undo can bring it back; dead records are reused when the gap is
// exhausted, and packing squeezes them out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "storage/memory/arena_change.h"

// 61,439 paragraphs, the designed largest arena, which ArenaInit takes.
constexpr uint32_t kArenaSize = 983024;
// The address space the editor's run reserves (ArenaReserve): 1 GiB, of
// which only the pages in use cost memory.
constexpr uint32_t kArenaReserve = 0x40000000;
// Below this much free memory the editor refuses to start.
constexpr uint32_t kArenaMinimumFree = 131072;
// What the arena leaves to the programs the editor starts.
constexpr uint32_t kArenaChildReserve = 65536;
// The longest line the editor keeps, in bytes: far beyond any real file,
// and small enough that a record's length and a column fit 32 bits.
constexpr uint32_t kMaxLineLength = 256u << 20;
// A record for a text of this many bytes or more has the wide header.
constexpr uint32_t kWideRecordFrom = 256;

enum : uint8_t {
  RECORD_DEAD = 0,
  RECORD_LIVE = 2,  // any test for a record in use looks only at this bit
  // How the line stands in its file; kept when the record dies and lives
  // again through undo, and carried by the virtual file with the record.
  RECORD_AS_READ = 0x04,  // the text is the file's bytes as read: written back unchanged
  RECORD_CR_LF = 0x08,    // the line ends in CR LF, not LF alone
  RECORD_FORM = RECORD_AS_READ | RECORD_CR_LF,
  // The header's form, fixed when the record is made: a 32-bit length
  // instead of one byte.
  RECORD_WIDE = 0x20,
};

// The arena's control record. Positions are byte offsets from the base.
struct ArenaHeader {
  uint32_t size = 0;      // a multiple of 16
  uint32_t tableEnd = 0;  // line 0's slot: (size - 1) rounded down to 4
  uint32_t top = 0;       // first byte above the last record
  uint32_t lastLine = 0;  // the buffer has lastLine + 1 lines
};

// A record seen in place: state byte, length (one byte, or with
// RECORD_WIDE four bytes little-endian), then the text without terminator.
// It occupies header + length bytes; the next one follows at once.
struct LineRecord {
  uint8_t* bytes;

  uint8_t State() const { return bytes[0]; }
  bool Live() const { return (bytes[0] & RECORD_LIVE) != 0; }
  bool Wide() const { return (bytes[0] & RECORD_WIDE) != 0; }
  uint32_t Header() const { return Wide() ? 5u : 2u; }
  uint32_t Length() const {
    if (!Wide()) return bytes[1];
    return bytes[1] | bytes[2] << 8 | bytes[3] << 16 | static_cast<uint32_t>(bytes[4]) << 24;
  }
  uint8_t* Text() const { return bytes + Header(); }
  uint32_t Extent() const { return Header() + Length(); }
  // The state bits; the header's form stays.
  void SetState(uint8_t state) const {
    bytes[0] = static_cast<uint8_t>((state & ~RECORD_WIDE) | (bytes[0] & RECORD_WIDE));
  }
  // Dies or lives again; the bits of the line's form stay.
  void SetLive(bool live) const {
    bytes[0] = static_cast<uint8_t>((bytes[0] & ~RECORD_LIVE) | (live ? RECORD_LIVE : 0));
  }
  // The bits of the line's form.
  uint8_t Form() const { return bytes[0] & RECORD_FORM; }
  // A length the header's form holds (below 256 without RECORD_WIDE).
  void SetLength(uint32_t length) const {
    bytes[1] = static_cast<uint8_t>(length);
    if (!Wide()) return;
    bytes[2] = static_cast<uint8_t>(length >> 8);
    bytes[3] = static_cast<uint8_t>(length >> 16);
    bytes[4] = static_cast<uint8_t>(length >> 24);
  }
  // Writes a dead record's header for length text bytes in the form the
  // length needs.
  void Init(uint32_t length) const {
    bytes[0] = length >= kWideRecordFrom ? RECORD_WIDE : RECORD_DEAD;
    SetLength(length);
  }
  static uint32_t HeaderFor(uint32_t length) { return length >= kWideRecordFrom ? 5u : 2u; }
};

// The line table seen in place: line i's slot is the little-endian word at
// tableEnd - 4 i, a record offset or NO_RECORD.
struct LineTable {
  uint8_t* base;
  uint32_t tableEnd;

  static uint32_t Load(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  static void Store(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
  }
  uint32_t SlotOffset(uint32_t line) const { return tableEnd - 4 * line; }
  uint32_t Get(uint32_t line) const { return Load(base + SlotOffset(line)); }
  void Set(uint32_t line, uint32_t value) const { Store(base + SlotOffset(line), value); }
};

struct TextArena : ArenaHeader {
  uint8_t* base = nullptr;
  bool reserved = false;  // address space from DosReserve, not a DOS block

  LineRecord Record(uint32_t offset) const { return LineRecord{base + offset}; }
  LineTable Table() const { return LineTable{base, tableEnd}; }
  // Offset of the lowest slot in use (line lastLine's); the gap ends there.
  uint32_t LowSlot() const { return tableEnd - 4u * lastLine; }
};

// The one arena.
extern TextArena Arena;

// Takes the block: the largest designed size, as if that much plus the
// child programs' reserve were free. Returns the size, or 0 after printing
// error 0x4000.
uint32_t ArenaInit();
// The same with `available` bytes as the largest block the system offers:
// below 128 KB the start is refused; otherwise 64 KB stay with the system
// and the arena takes the rest, at most kArenaSize.
uint32_t ArenaInit(uint32_t available);
// Takes the run's block: kArenaReserve bytes of address space, less when
// the system has less memory available than that plus the children's
// reserve; below 128 KB available the start is refused (0 after error
// 0x4000, as ArenaInit). Returns the size.
uint32_t ArenaReserve();
// Gives the block back (only if one was taken); returns 1.
int ArenaRelease();
// Empties the buffer: no records, one empty line, no undo history (its
// entries would name records that no longer exist).
void ArenaClear();

// A record for length text bytes for line, its header made (dead; the
// caller sets its state):
// at the top while the gap stays strictly larger than the record, else the
// first dead record large enough, whose undo history is forgotten first.
// The line's previous record becomes dead.
// Returns the record's offset, or NO_RECORD when the arena is full (nothing
// changed then).
uint32_t AllocateRecord(uint32_t length, uint32_t line);
// Whether AllocateRecord would find room for length text bytes; nothing is
// changed.
bool RecordWouldFit(uint32_t length);
