#include "tex/line_shifts.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "storage/buffer.h"
#include "storage/lines.h"

namespace {

struct Shift {
  uint16_t file;  // index into files
  uint32_t line;
  int32_t delta;
  int64_t when;  // DosClockNow of the change
};

// Beyond this many changes the older positions are given up: the record
// is forgotten rather than grow without end.
constexpr size_t kShiftsMax = 1 << 20;

std::vector<std::string> files;
std::vector<Shift> shifts;

int FileIndex(const char* name, bool add) {
  for (size_t i = files.size(); i-- > 0;) {
    if (files[i] == name) return static_cast<int>(i);
  }
  if (!add || files.size() >= UINT16_MAX) return -1;
  files.push_back(name);
  return static_cast<int>(files.size() - 1);
}

void Record(uint32_t line, int32_t delta) {
  const char* name = BufferFullName();
  if (!name) return;
  if (shifts.size() >= kShiftsMax) ForgetLineShifts();
  int file = FileIndex(name, true);
  if (file < 0) return;
  int64_t now = DosClockNow();
  // Lines typed one after another at the same place are one change.
  if (!shifts.empty()) {
    Shift& last = shifts.back();
    if (last.file == file && delta > 0 && last.delta > 0 &&
        line == last.line + static_cast<uint32_t>(last.delta)) {
      last.delta += delta;
      return;
    }
  }
  shifts.push_back(Shift{static_cast<uint16_t>(file), line, delta, now});
}

}  // namespace

void TrackLineShifts() {
  LineShiftHook = Record;
}

void ForgetLineShifts() {
  shifts.clear();
  files.clear();
}

uint32_t ShiftedLine(const char* file, uint32_t line, int64_t since) {
  int index = file ? FileIndex(file, false) : -1;
  if (index < 0) return line;
  for (const Shift& s : shifts) {
    if (s.file != index || s.when <= since || line < s.line) continue;
    if (s.delta > 0) {
      line += static_cast<uint32_t>(s.delta);
    } else {
      uint32_t removed = static_cast<uint32_t>(-s.delta);
      line = line >= s.line + removed ? line - removed : s.line;
    }
  }
  return line;
}
