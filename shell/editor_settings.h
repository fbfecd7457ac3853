// "&Editor Settings...": the editing modes, the word-wrap column and tab
// width, the initial directory, the temporary TeX file patterns, the TeX
// error level and the periodic backup; the way on to the colour setup and
// to another profile.
#pragma once

// Runs the dialog; OK, "&Change ini-file..." and "Color &Setup..." apply
// every setting first (the last then runs the colour setup). 1 when the
// user chose "&Change ini-file...", else 0.
int EditorSettingsDialog();

// The Edit menu's item: the dialog, the change of profile when chosen, and
// the whole screen repainted.
int EditorSettingsCommand(int id);
