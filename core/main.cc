// pw.ovl: the editor. Start-up, the main loop and the exit live in
// core/startup; this is only the program entry.
#include "core/startup.h"

int main(int argc, char** argv) { return EditorMain(argc, argv); }
