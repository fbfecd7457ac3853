// The boxes and messages through which storage asks and reports.
#pragma once

// Installs them as storage's hooks.
void InstallStorageDialogs();
