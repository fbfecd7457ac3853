// The editor's spine: start-up, the main loop and the orderly exit.
#pragma once

// The program entry of pw.ovl; returns the exit code.
int EditorMain(int argc, char** argv);
