// What keeps the user's work when the editor does not end in order.
//
// While the editor runs, the profile carries a run marker (kVarRunMarker:
// the editor's and the launcher's process ids, two 32-bit words); the final
// exit removes it, so a profile that still has one was left by a run that
// did not end normally, or by an editor that still runs on it. A modified
// buffer's image with its undo ring (kVarEditsImage, a temporary file; 162
// holds its file slot and the document's size and time as the edits' run
// read it) is written once the editor has been idle
// for about two seconds after a change, never while keys are handled, and
// the profile with it. A signal to end, a closed terminal or the
// launcher's death write the same state before the editor ends. The next
// first start offers the image back.
#pragma once

#include <cstdint>


// The idle moment after which the state is written: about two seconds.
constexpr uint32_t kIdleWriteTicks = 36;

// The marker of this run goes into the store (written with the profile).
void MarkRunActive();
// The run ends in order: no marker any more.
void MarkRunEnded();

enum class EarlierRun : uint8_t {
  ENDED,    // no marker: the last run ended in order
  RUNNING,  // another editor still runs on this profile
  DIED,     // the run that wrote the profile did not end in order
};
// What the profile just read says about the run that wrote it.
EarlierRun ExamineEarlierRun();
// A first start settles the temporary files the profile names: another
// editor's are forgotten and left alone; otherwise they are deleted, except
// that after a run that died its unsaved edits (the crash image and the
// images of slots with unsaved edits) and its clipboard are kept for
// OfferRecovery, the slots and the clipboard load; the image an exit kept
// (KeepEditsForNextStart) is kept as well.
void SettleEarlierRun(EarlierRun run);
// Asks whether the unsaved edits of the run that died are wanted back (the
// question names the file): Yes puts them, modified and with their undo
// history, into the buffer as the current slot's text and returns true; No
// deletes the image.
bool OfferRecovery();

// Start-up tells whether the profile may be written (it was read, or /C),
// and the state as it stands counts as written; from now on the idle work
// runs. The final exit stops it.
void KeepStateStart(bool profileWritable);
void KeepStateStop();
// The idle work: writes the state once the editor has been idle for
// kIdleWriteTicks after a change. Does nothing while a command runs.
void KeepStateWhenIdle();
// Writes the state now: the image of a modified buffer (or deletes an
// image that is no longer needed), the clipboard, the view and the
// profile, all without questions. The profile is written only when what it
// names changed since it was last written, unless withProfile asks for it.
void WriteKeptState(bool withProfile);
// The exit goes on with the buffer's edits unsaved (a Save & Exit that
// failed): their image is written now and kept, and the next first start
// offers it back. False when it could not be written.
bool KeepEditsForNextStart();
// The final exit's part of the temporary files: every one is deleted but
// the image KeepEditsForNextStart kept.
void DeleteTempFilesAtExit();
// The buffer's edits need no image any more (they were saved, or the user
// chose not to keep them before a child program runs): it is deleted.
void ForgetUnsavedEdits();
// The quit hook of the event reader: writes the state, gives the terminal
// back and ends the program with 128 + signal.
void QuitInOrder(int signal);
