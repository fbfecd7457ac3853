// The Options menu's items: each opens its option dialog.
#pragma once

int TexOptionsCommand(int id);
int DriverOptionsCommand(int id);
int PagesCommand(int id);
int PreviewOptionsCommand(int id);
int PrintOptionsCommand(int id);
int PostscriptOptionsCommand(int id);
// The Utilities menu is rebuilt when the Customize Menu closes, either way.
int CustomizeMenuCommand(int id);
