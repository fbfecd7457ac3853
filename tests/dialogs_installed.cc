// Every test program starts as the editor does: storage asks and reports
// through the dialogs.
#include "shell/storage_dialogs.h"

namespace {

const bool installed = (InstallStorageDialogs(), true);

}  // namespace
