/*
 * Checks a --goto target and sends it to a running editor, or tells the caller to start one. Wrong
 * usage gives 2, other failures 1 and a sent request 0. Only the way out with -1 writes editorArgs
 * and pending.
 */
#include "launcher/goto_command.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int GotoCommand(const std::vector<std::string>& args, std::vector<std::string>& editorArgs,
                GotoRequest& pending) {
  // args[0] is "--goto" itself, so exactly one target is taken.
  if (args.size() != 2) {
    std::fprintf(stderr, "Usage: pw --goto FILE:LINE[:COLUMN]\n");
    return 2;
  }
  GotoRequest request;
  std::string why;
  if (!GotoParseTarget(args[1], request, why)) {
    std::fprintf(stderr, "pw --goto %s: %s\n", args[1].c_str(), why.c_str());
    return 2;
  }
  struct stat st;
  // stat follows links, so a link to a regular file passes the next test too.
  if (stat(request.file.c_str(), &st) != 0) {
    std::fprintf(stderr, "pw --goto: %s: %s\n", request.file.c_str(), std::strerror(errno));
    return 1;
  }
  if (!S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "pw --goto: %s is not a file\n", request.file.c_str());
    return 1;
  }
  // Absolute, but with its links as given: the editor names its files the
  // same way, so an open file is found in its slot.
  if (request.file[0] != '/') {
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) {
      std::fprintf(stderr, "pw --goto: the current folder has no name: %s\n", std::strerror(errno));
      return 1;
    }
    // From /tmp/doc, "a.tex" becomes "/tmp/doc/a.tex".
    request.file = std::string(here) + "/" + request.file;
  }
  switch (GotoSend(request, why)) {
    case GotoSendResult::SENT:
      return 0;
    case GotoSendResult::REFUSED:
      std::fprintf(stderr, "pw --goto: %s\n", why.c_str());
      return 1;
    case GotoSendResult::NO_EDITOR:
      break;
  }
  // Asked only now, because a caller without a terminal can still reach a running editor.
  if (!isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "pw --goto: no editor runs, and there is no terminal to start one in\n");
    return 1;
  }
  editorArgs = {request.file};
  pending = request;
  return -1;
}
