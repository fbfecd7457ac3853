// The Help menu.
#pragma once

// Commands of the Help menu; each ignores its id and returns 1.
int HelpContentsCommand(int id);
int HelpLastTopicCommand(int id);
int HelpCurrentTopicCommand(int id);
int HelpKeysCommand(int id);
int HelpMouseCommand(int id);
