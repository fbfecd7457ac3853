// "&Goto Line...": a dialog with one number field, preset with the cursor's
// line (0-based, as the status line shows it).
#pragma once

int GotoLineCommand(int id);
