// What the status line says after a program the editor ran: the summary of
// the master's log and transcripts when the run wrote them ("main.tex: 2
// errors, 1 warning, 14 pages (Alt+F9)"), and how the program ended when
// it failed ("dvips ended with code 1", "xdvi ended with signal 11").
#pragma once

// Before the hand-over: the command about to run on file (the master, or
// null for the current slot's file). Kept in the store, which the profile
// carries over the restart.
void NoteRunStart(const char* command, const char* file);
// The hand-over did not happen: nothing is to be told.
void ForgetRunStart();
// After the restart: shows what happened, once.
void ShowRunOutcome();
