/*
 * Plays an entry's texts into the buffer as chains of insertions and cursor moves that stop at the
 * first failing step, leaving earlier insertions in place.
 */
#include "editor/environment_templates.h"

#include "editor/cursor_moves.h"
#include "editor/insert_text.h"

namespace {

// The moves of a template are no Shift-selection, whatever keys chose it.
void ForgetShift() {
  EventCurrent()->shift &= ~SHIFT_ANY_SHIFT;
}

}  // namespace

bool MoveCursorLeft(int n) {
  ForgetShift();
  // A step of 0, as after "\item ", succeeds without calling CursorLeft.
  return n == 0 || CursorLeft(0, n);
}

bool RunBodyTemplate(const EnvironmentEntry& entry) {
  if (!entry.body) return false;
  return InsertString(entry.body) && MoveCursorLeft(entry.bodyLeft);
}

bool RunArgumentTemplate(const EnvironmentEntry& entry) {
  if (!entry.argument) return true;
  ForgetShift();
  return CursorUp(0, 1) && LineEnd(0, 1) && InsertString(entry.argument) &&
         MoveCursorLeft(entry.argumentLeft);
}
