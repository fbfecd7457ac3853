// The Edit menu's items that run the editor's commands.
#pragma once

int CutItem(int id);
int CopyItem(int id);
// Paste; chosen by its hot key (Ins) without a Shift key held, the
// overwrite toggle instead.
int PasteItem(int id);
int GotoMarkItem(int id);
int SetMarkItem(int id);
int UndoItem(int id);
int RedoItem(int id);
int PackItem(int id);
