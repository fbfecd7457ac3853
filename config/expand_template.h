// Command templates: a command line built from a template such as
// "latex %(tex) %/%b.%e", the parts of a file name and the sections of the
// map file "pw.map" that turn the option settings into arguments.
//
// Escapes: "%%" a '%'; "%(name)" runs the map section name, whose "arg"
// lines add to the command at that point; "%p" and "%/" the file's
// directory ending in '/' ("./" for a bare name, and "./" before a relative
// one, so that the name cannot start with '-'); "%b" its base name; "%e"
// its extension; "%t" the temporary directory ending in '/'; "%f" the TeX
// format name (lplain, plain, lplaing, plaing); "%i" the current slot's file
// (the one edited, where "%p%b" may name the document it belongs to); "%l"
// and "%c" the cursor's line and column in it, from 1; "%h" the home
// directory (where pw.map lies) ending in '/'; any other "%x" gives
// nothing. The file-name parts are quoted for the shell where they need it;
// everything else is copied as it stands.
//
// The map file: sections from a header "[name]" to the next one; in them
// '#' comment lines and the commands "arg", "write", "set" and "use", each
// followed by an expression of quoted texts, key names, "$NAME", "?switch
// then : else", "=key "text" then : else" and '!' before '?' or '='. The
// section "all" runs first for every template.
#pragma once

#include <cstddef>
#include <cstdint>

// 249 characters and the terminator.
constexpr size_t kCommandLineSize = 250;
// The longest template or command a dialog field takes: a longer one could
// never expand.
constexpr int kTemplateMax = static_cast<int>(kCommandLineSize) - 1;

// Expands commandTemplate for file (the current slot's file when null) into
// output (kCommandLineSize bytes). False after a message box has reported
// why; the caller then runs nothing. A response file written by "write"
// lines is named in kVarThisFile; a failed expansion deletes it.
bool ExpandTemplate(char* output, const char* commandTemplate, const char* file);

// The cursor's place for "%l" and "%c" (from 1), set before each run.
void SetTemplateCursor(uint32_t line, uint32_t column);

// The map file: start-up names the home directory's "pw.map" (tests name
// their own).
const char* MapFilePath();
void SetMapFilePath(const char* path);
