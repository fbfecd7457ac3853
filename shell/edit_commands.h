// The Edit menu's commands that the shell runs itself.
#pragma once

int UndoCommand(int id);
int RedoCommand(int id);
int PackCommand(int id);
