/*
 * Gives storage its user interface: its questions, faults and progress become message boxes and
 * messages, and the answers go back to it. InstallStorageDialogs puts the functions into
 * StorageHook, through which storage reaches them. Questions start in Ask, which leaves those
 * about saving to AskSaving; both reduce the pressed button to YES, NO or CANCEL. Report shows a
 * fault, and only its DOS error box can lead to another try.
 */
#include "shell/storage_dialogs.h"

#include "core/console/console.h"
#include "core/errors.h"
#include "core/shorten_path.h"
#include "editor/edit_rules.h"
#include "editor/view_state.h"
#include "help/topics.h"
#include "storage/storage_hooks.h"
#include "ui/message_line.h"
#include "ui/msgbox.h"

namespace {

constexpr int kProgressColour = 34;

// A path shortened to leave reserve of the screen's columns to the box.
struct Shown {
  // reserve covers the box and the words on the path's own line: 7 for a quoted path alone, 22
  // where ' is read-only.' follows it. It must stay below kScreenColumns, since a negative
  // difference would become a huge size_t. A null path is shown as an empty name.
  Shown(const char* path, int reserve) {
    ShortenName(text, path ? path : "", static_cast<size_t>(kScreenColumns - reserve));
  }
  char text[kScreenColumns];
};

// A button that is neither Yes nor No counts as CANCEL, even for boxes that offer just those two.
Answer AnswerOf(uint16_t button) {
  if (button == MSG_YES) return Answer::YES;
  return button == MSG_NO ? Answer::NO : Answer::CANCEL;
}

Answer AskSaving(Question question, const char* path) {
  switch (question) {
    case Question::OVERWRITE:
      // The temporary Shown lives until the whole call has returned, so its text stays valid while
      // the box is open.
      return AnswerOf(MessageBoxF(MSG_YES | MSG_NO | MSG_CANCEL, HELP_OVERWRITE, "Warning",
                                  "'%s'\nalready exists.\nOverwrite?", Shown(path, 7).text));
    case Question::CHANGED_ON_DISK:
      return AnswerOf(MessageBoxF(MSG_YES | MSG_NO | MSG_CANCEL, HELP_CHANGEDONDISK, "Warning",
                                  "'%s'\nwas changed on disk since it was read.\nOverwrite it?"
                                  "\n(No: save under another name)",
                                  Shown(path, 7).text));
    case Question::SAVE_READ_ONLY:
      return AnswerOf(MessageBoxF(MSG_YES | MSG_NO | MSG_DEFAULT_NO, HELP_READONLY, "Warning",
                                  "'%s' is read-only.\nSave anyway?", Shown(path, 22).text));
    // Ask passes on the questions it has no case for, so one that neither function knows is
    // answered CANCEL.
    default:
      return Answer::CANCEL;
  }
}

Answer Ask(Question question, const char* path) {
  switch (question) {
    case Question::TOO_LARGE:
    case Question::LINE_TOO_LONG:
      // One format makes both messages: 'File too large, truncated.' and 'Line too long, file
      // truncated.'
      return AnswerOf(MessageBoxF(MSG_YES | MSG_NO | MSG_CANCEL, HELP_FILETOOLARGE, "Warning",
                                  "%s truncated.\nLoad next block?",
                                  question == Question::TOO_LARGE ? "File too large,"
                                                                  : "Line too long, file"));
    case Question::REFRESH:
      return AnswerOf(MessageBoxF(MSG_YES | MSG_NO, HELP_REFRESH, "Message",
                                  "'%s'\nFile has been modified.\nRefresh?", Shown(path, 7).text));
    case Question::REFRESH_MODIFIED:
      return AnswerOf(MessageBoxF(MSG_YES | MSG_NO | MSG_DEFAULT_NO, HELP_REFRESH, "Warning",
                                  "'%s'\nFile has been modified by another program.\n"
                                  "Refresh, and discard the changes to it?",
                                  Shown(path, 7).text));
    case Question::RECOVER:
      // This reserve leaves the path 40 columns, whatever the screen's width.
      return AnswerOf(MessageBoxF(MSG_YES | MSG_NO, HELP_RECOVER, "Warning",
                                  "'%s'\nFile has been deleted.\nRecover?",
                                  Shown(path, kScreenColumns - 40).text));
    default:
      return AskSaving(question, path);
  }
}

// True only when Retry was chosen in the DOS error box; the other faults end in false once their
// box is closed.
bool Report(const StorageError& error) {
  switch (error.fault) {
    case Fault::DOS_ERROR:
      return DosErrorBox(error.dosCode, error.path) == MSG_RETRY;
    case Fault::OUT_OF_MEMORY:
      RedrawAll = 1;
      ErrorBox(HELP_PUTLINE, "%s", ErrorText(ERR_OUT_OF_MEMORY));
      break;
    case Fault::LINE_TOO_LONG:
      ReportLineTooLong(error.line);
      break;
    case Fault::NO_SAVE_MEMORY:
      ErrorBox(HELP_DEFAULT, "%s", ErrorText(ERR_OUT_OF_MEMORY));
      break;
    case Fault::DISK_FULL:
      ErrorBox(HELP_DISKFULL, "Write Error on file\n'%s'\nDisk Full?", Shown(error.path, 7).text);
      break;
    case Fault::OLD_TEXT_KEPT:
      ErrorBox(HELP_DISKFULL, "Write Error on file\n'%s'\nIts old text is kept in\n'%s'",
               Shown(error.path, 7).text, Shown(error.other, 7).text);
      break;
    case Fault::PARTIAL_FILE:
      ErrorBox(HELP_PARTFILE, "'%s'\nwas loaded only in part:\nsave it under another name.",
               Shown(error.path, 7).text);
      break;
    case Fault::NO_VIRTUAL_FILE:
      ErrorBox(HELP_SAVVIRT2, "Could not create virtual file\n'%s'", error.path);
      break;
    case Fault::NO_DOCUMENT:
      ErrorBox(HELP_SAVVIRT1, "Internal error\n'%s@%d'", "memory", 1144);
      break;
  }
  return false;
}

void Saving(const char* path) {
  if (DisplayEnable > 0) ShowMessage(MSG_KIND_INFO, "Saving %s...", Shown(path, 21).text);
}

void Progress(uint32_t lines) {
  ShowProgressCount(kProgressColour, kScreenColumns - 8, lines);
}

}  // namespace

void InstallStorageDialogs() {
  // The values go in by position, so their order must follow the fields of StorageHooks.
  StorageHook =
      StorageHooks{Ask, Report, Saving, Progress, [] { RedrawStatus = 1; }, MoveMarkWithLines};
}
