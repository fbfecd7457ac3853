// Leaving the editor: "E&xit" and "Save & Exi&t".
#pragma once

// 0 (leave) at once for an unchanged buffer; with changes only when the
// user confirms the question.
int ExitCommand(int id);
// Saves unconditionally and leaves; when the save fails, asks as Exit does.
int SaveAndExitCommand(int id);
