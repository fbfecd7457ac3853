// What each run leaves beside the profile against a crash, so that editors
// sharing one profile never lose each other's unsaved edits.
//
// The profile is one file that every editor on it rewrites, so it names
// only the last writer's state. Each run therefore also keeps its own run
// record, "<profile>.run-<pid>" (written anew and renamed into place,
// mode 0600): the magic "pwR1", the editor's and the launcher's process
// ids (32 bits each), a count (16 bits), then for each buffer with unsaved
// edits its document and the image that holds them (each a 16-bit length
// and its bytes), a byte that says whether the document's stamp follows,
// and the stamp: size, time in nanoseconds and inode (64 bits each); then
// a count (16 bits) and every temporary file the run names (each a 16-bit
// length and its bytes), which go once the record is dealt with. All
// little-endian. An orderly exit removes the record; a run that died
// leaves it for the next first start.
#pragma once

// Rewrites this run's record from the state now: the crash image of the
// buffer (when the store names one) and every slot whose image holds
// unsaved edits. No record when there is nothing to keep.
void WriteRunRecord();
// The run ends in order: its record goes (unless the exit kept the edits
// for the next start, keep).
void EndRunRecord(bool keep);
// Offers back the unsaved edits of every run that died and whose record is
// left beside the profile, one question for each file ("Recover them?").
// Yes makes them the slot's unsaved edits (the file is put in a slot when
// none holds it) and that slot the current one; a record whose images the store already names (the
// profile's own dead run) is left to OfferRecovery. Each record read goes,
// with the images it named.
void RecoverDeadRuns();
