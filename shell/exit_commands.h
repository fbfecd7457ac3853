// Leaving the editor: "E&xit" and "Save & Exi&t".
#pragma once

// Before every slot's edits go (the exit, a change of the profile): one
// question for the buffer's unsaved edits and one for each other slot whose
// image holds some ("Discard the changes to '%s'?", No the default); false
// at the first No.
bool MayDiscardUnsavedEdits();
// The same for the other slots alone.
bool MayDiscardOtherSlots();

// 0 (leave) when no buffer has unsaved edits, or when the user agrees to
// discard them: one question for the buffer and one for each slot whose
// image holds edits ("Discard the changes to '%s'?", No the default).
int ExitCommand(int id);
// Saves unconditionally and leaves. When the save fails or is refused,
// "Do you really want to exit?" (No the default); Yes leaves with the
// edits kept for the next start to offer back. The other slots' unsaved
// edits are asked about as Exit does.
int SaveAndExitCommand(int id);
