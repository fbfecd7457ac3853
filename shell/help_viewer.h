// The help viewer: one topic of the help database at a time in a window,
// with coloured words and buttons that lead to other topics, a history for
// "&Back", and help on the word marked in the editor.
#pragma once

#include <cstddef>

// What the viewer asks of the editor for help on a marked word.
struct HelpMarkHooks {
  // The marked text when a mark is active and lies within one line.
  bool (*markedText)(char* out, size_t size);
  // Drops the mark and asks for its area to be redrawn.
  void (*clearMark)();
};

// Start-up: the database's path and the editor's mark; installs ShowHelp.
void HelpViewerInstall(const char* helpFile, HelpMarkHooks hooks);
// The database's path as installed (empty before).
const char* HelpDatabasePath();
// The "&Last Topic..." command: the topic last left, at its position.
void LastHelpTopic();
// The viewer on the topic of that name; an empty name continues from the
// newest state of the history.
void HelpViewer(const char* name);
