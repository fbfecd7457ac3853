// All the temporary files the store names at once (virtual files, the
// clipboard file, the edits image, the command's file), the owed virtual
// file included: at the final exit, on loading a profile, and when another
// editor turns out to own them.
#pragma once

// Deletes every file named in a temporary-file slot (when the name has the
// editor's form) and empties the slot.
void DeleteTempFiles();
// Empties the temporary-file slots without deleting anything: the files
// belong to another editor that still runs on the same profile.
void ForgetTempFiles();
