// The Edit menu's commands that the shell runs itself.
#pragma once

int GotoMarkCommand(int id);
int SetMarkCommand(int id);
int UndoCommand(int id);
int RedoCommand(int id);
int PackCommand(int id);
