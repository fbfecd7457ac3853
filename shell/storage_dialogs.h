// The boxes and messages through which storage asks and reports.
#pragma once

// Installs them as storage's hooks, with the view's mark moving with the
// lines.
void InstallStorageDialogs();
