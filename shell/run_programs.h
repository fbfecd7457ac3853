// The commands that run programs: the shell, a shell command, TeX, the
// previewer, the print and PostScript drivers and the Utilities menu's user
// entries. Each expands its command template and hands over to it; a failed
// expansion has shown its message and runs nothing, and so does a command
// line that is empty.
#pragma once

int ShellRunCommand(int id);
int ShellCommandDialog(int id);
int TexRunCommand(int id);
// latexmk on the document; without latexmk it offers the TeX run.
int BuildRunCommand(int id);
int PreviewRunCommand(int id);
int PrintRunCommand(int id);
int PostscriptRunCommand(int id);
int UserEntryCommand(int id);
