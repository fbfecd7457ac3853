// pw.ovl: the editor, always started by the launcher pw.
#include "core/startup.h"

int main(int argc, char** argv) { return EditorRun(argc, argv, nullptr); }
