// pw: the command users type. It owns the block shared with the editor,
// starts pw.ovl from its own folder, and starts it again after every child
// program the editor handed the terminal to.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "core/dos/goto_socket.h"
#include "core/launcher_block.h"
#include "launcher/command_line.h"
#include "launcher/goto_command.h"
#include "launcher/restart_args.h"
#include "launcher/shared_block.h"
#include "launcher/terminal_guard.h"

#ifndef PW_VERSION
#define PW_VERSION "unknown"
#endif
// Where the editor lies relative to pw once installed (bin/ and
// libexec/penwright/); in the build tree it lies beside pw.
#ifndef PW_LIBEXEC_FROM_BIN
#define PW_LIBEXEC_FROM_BIN "../libexec/penwright/"
#endif

namespace {

volatile sig_atomic_t childPid = 0;
volatile sig_atomic_t endRequested = 0;

volatile sig_atomic_t stopRequested = 0;

void ForwardSignal(int sig) {
  endRequested = 1;
  if (childPid > 0) kill(childPid, sig);
}

// A stop for the whole job (a shell's job control): the editor gives the
// terminal back first, and the launcher stops once it has.
void ForwardStop(int) {
  stopRequested = 1;
  if (childPid > 0) kill(childPid, SIGTSTP);
}

std::string OwnFolder(const char* argv0) {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string self = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(argv0);
  size_t cut = self.rfind('/');
  return cut == std::string::npos ? std::string("./") : self.substr(0, cut + 1);
}

// pw.ovl beside pw (the build tree), else in the installed layout.
std::string EditorProgram(const char* argv0) {
  std::string own = OwnFolder(argv0);
  char folder[4096];
  if (!DosPartFolder(own.c_str(), "pw.ovl", PW_LIBEXEC_FROM_BIN, folder, sizeof folder)) {
    return own + "pw.ovl";
  }
  return std::string(folder) + "pw.ovl";
}

// $XDG_CONFIG_HOME, else ~/.config; "" when neither can be named.
std::string ConfigBase() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && xdg[0] == '/') return xdg;
  if (home && *home) return std::string(home) + "/.config";
  return "";
}

// ConfigBase()/penwright, created 0700.
std::string ProfileFolder() {
  std::string base = ConfigBase();
  if (base.empty()) return "";
  mkdir(base.c_str(), 0700);
  std::string folder = base + "/penwright";
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
  return folder;
}

// A profile that holds nothing yet: its introducer alone. A first start
// then reads it without complaint, and the exit writes the settings into it.
void CreateEmptyProfile(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  static const char kIntroducer[4] = {'l', 'T', '0', '.'};
  bool written = write(fd, kIntroducer, sizeof kIntroducer) == sizeof kIntroducer;
  close(fd);
  if (!written) unlink(path.c_str());
}

// Only names the profile: showing the usage creates nothing.
void PrintUsage(std::FILE* out) {
  std::string base = ConfigBase();
  std::fprintf(out,
      "Usage: pw [options] [[+LINE] file...] [-- file...]\n"
      "\n"
      "Penwright: a full-screen TeX and LaTeX environment for the terminal.\n"
      "Opens the files named (up to 20) and runs TeX, previewers and drivers on them.\n"
      "\n"
      "Options:\n"
      "  +LINE      open the next file at line LINE (after the last file: that one)\n"
      "  /P         use the default colour palette instead of the saved one\n"
      "  /C         write the profile at exit even when reading it failed\n"
      "  /I<file>   use <file> as the profile\n"
      "  /F         keep the current video mode (kept for old profiles)\n"
      "  --goto FILE:LINE[:COLUMN]\n"
      "             move the running editor there (a viewer's inverse search)\n"
      "  --         end of the options: every later argument is a file name\n"
      "  -h, --help show this text\n"
      "  --version  show the version\n"
      "\n"
      "First keys:\n"
      "  Alt+F, Alt+U, Alt+E, ...  open the menus (or click on the menu bar)\n"
      "  F1                       help on what is on the screen\n"
      "  F3                       open a file of the file list\n"
      "  Alt+F5                   run TeX on the current file\n"
      "  Ctrl+F5                  build it with latexmk (BibTeX, MakeIndex, reruns)\n"
      "  Alt+F9                   go to the next TeX error\n"
      "  Shift+F4                 save and exit\n"
      "  Alt+F4                   exit (asks before losing changes)\n"
      "\n"
      "Profile: %s\n"
      "More: man pw, and F1 in the editor.\n",
      base.empty() ? "pw.ini beside the program" : (base + "/penwright/pw.ini").c_str());
}

// The socket viewers reach the editor through. The launcher holds it
// across the editor's restarts, so that a request made while a program
// runs in the editor's place waits in it for the editor to come back.
struct GotoListener {
  int fd = GotoListen();
  GotoListener() = default;
  GotoListener(const GotoListener&) = delete;
  GotoListener& operator=(const GotoListener&) = delete;
  ~GotoListener() { GotoStopListening(fd); }
};

// Runs pw.ovl once and returns its wait status.
int RunEditor(const std::string& program, const SharedBlock& block,
              const std::vector<std::string>& args, int gotoFd) {
  std::string blockArg = "/pw=" + std::to_string(block.fd());
  std::vector<char*> argv;
  std::string name = "pw.ovl";
  argv.push_back(name.data());
  argv.push_back(blockArg.data());
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  std::fflush(nullptr);
  pid_t launcher = getpid();
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // When the launcher dies (kill -9), the editor hears a hang-up and ends
    // in order instead of drawing over the shell; a launcher gone before
    // this took hold is noticed at once.
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    if (getppid() != launcher) _exit(129);
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    signal(SIGTSTP, SIG_DFL);
    // The editor inherits the block; it marks its own copy close-on-exec.
    int flags = fcntl(block.fd(), F_GETFD);
    if (flags >= 0) fcntl(block.fd(), F_SETFD, flags & ~FD_CLOEXEC);
    // And the socket, which it makes close-on-exec as well.
    if (gotoFd >= 0 && fcntl(gotoFd, F_SETFD, 0) == 0)
      setenv(kGotoFdVariable, std::to_string(gotoFd).c_str(), 1);
    execv(program.c_str(), argv.data());
    std::fprintf(stderr, "pw: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    _exit(127);
  }
  childPid = pid;
  int status = 0;
  bool stopped = false;
  for (;;) {
    if (stopRequested && stopped) {
      // The shell sees the job stop only now that the editor restored the
      // terminal; continued (fg), the editor continues too.
      stopRequested = 0;
      kill(getpid(), SIGSTOP);
      kill(pid, SIGCONT);
    }
    pid_t done = waitpid(pid, &status, WUNTRACED | WCONTINUED);
    if (done < 0) {
      if (errno == EINTR) continue;
      status = -1;
      break;
    }
    if (WIFSTOPPED(status)) {
      stopped = true;
      // The editor stopped alone (kill -TSTP of its own id): a shell's job
      // control waits for the launcher, so the launcher stops too, or the
      // shell would never take the terminal back. Only where the launcher
      // leads the terminal's foreground job, as a shell starts it; under a
      // plain sh without job control nobody would continue it.
      if (getpgrp() == getpid() && tcgetpgrp(STDIN_FILENO) == getpid()) stopRequested = 1;
    } else if (WIFCONTINUED(status)) {
      stopped = false;
    } else {
      break;
    }
  }
  childPid = 0;
  return status;
}

int ExitCodeOf(int status) {
  if (status < 0) return 127;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  GotoRequest pending;
  if (!words.empty() && words[0] == "--goto") {
    std::vector<std::string> editorArgs;
    int code = GotoCommand(words, editorArgs, pending);
    if (code >= 0) return code;
    // No editor runs: one starts on the file, and the place waits for it.
    words = {"--", editorArgs[0]};
  }
  LaunchRequest request = ParseLaunchArguments(words);
  switch (request.action) {
    case LaunchAction::HELP:
      PrintUsage(stdout);
      return 0;
    case LaunchAction::VERSION:
      std::printf("Penwright %s\n", PW_VERSION);
      return 0;
    case LaunchAction::USAGE_ERROR:
      std::fprintf(stderr, "pw: %s\n\n", request.problem.c_str());
      PrintUsage(stderr);
      return 2;
    case LaunchAction::RUN:
      break;
  }
  std::vector<std::string>& args = request.editorArgs;

  std::string program = EditorProgram(argv[0]);
  SharedBlock block;
  if (!block.Create()) {
    std::fprintf(stderr, "pw: cannot create the block shared with the editor: %s\n",
                 std::strerror(errno));
    return 1;
  }
  if (!NamesProfile(args)) {
    std::string folder = ProfileFolder();
    if (!folder.empty()) {
      CreateEmptyProfile(folder + "/pw.ini");
      // Before any "--", which would make it a file name.
      args.insert(args.begin(), "/I=" + folder + "/pw.ini");
    }
  }

  // The launcher outlives ^C and ^\ given to child programs; a request to
  // end goes to the editor, which ends in order.
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
  struct sigaction forward {};
  forward.sa_handler = ForwardSignal;
  sigaction(SIGTERM, &forward, nullptr);
  sigaction(SIGHUP, &forward, nullptr);
  struct sigaction stop {};
  stop.sa_handler = ForwardStop;
  sigaction(SIGTSTP, &stop, nullptr);

  GotoListener listener;
  // A place asked for before there was an editor: it waits in the socket.
  if (!pending.file.empty()) {
    std::string why;
    GotoSend(pending, why);
  }

  TerminalGuard terminal;
  uint8_t* shared = block.bytes();
  // The restart flag stays 1 into a restart: the editor counts the marker
  // of its arguments only then, and clears the flag once it has read it.
  shared[kBlockRestartFlag] = 0;
  for (;;) {
    int status = RunEditor(program, block, args, listener.fd);
    bool abnormal = status < 0 || !WIFEXITED(status);
    terminal.Restore(abnormal);
    // After a request to end, a child program that was running is not
    // followed by the editor again: its state was saved before it ran.
    if (shared[kBlockRestartFlag] != 1 || endRequested) return ExitCodeOf(status);
    // The editor tells the user how the program ended.
    if (shared[kBlockChildEnd] == CHILD_END_NOT_STARTED) {
      // The editor has said why already.
    } else if (status >= 0 && WIFEXITED(status)) {
      shared[kBlockChildEnd] = CHILD_END_EXIT;
      shared[kBlockChildValue] = static_cast<uint8_t>(WEXITSTATUS(status));
    } else if (status >= 0 && WIFSIGNALED(status)) {
      shared[kBlockChildEnd] = CHILD_END_SIGNAL;
      shared[kBlockChildValue] = static_cast<uint8_t>(WTERMSIG(status));
    } else {
      shared[kBlockChildEnd] = CHILD_END_UNKNOWN;
    }
    if (shared[kBlockRequestOnReturn]) {
      terminal.WaitForKey("\r\nPress any key to return to Penwright...");
    }
    // The editor comes back in the directory it handed over from.
    char directory[kBlockDirectorySize];
    std::memcpy(directory, shared + kBlockDirectory, sizeof directory);
    directory[sizeof directory - 1] = '\0';
    if (directory[0] && chdir(directory) != 0) {
      std::fprintf(stderr, "pw: cannot return to %s: %s\n", directory, std::strerror(errno));
    }
    char text[kBlockRestartArgsSize + 1];
    std::memcpy(text, shared + kBlockRestartArgs, kBlockRestartArgsSize);
    text[kBlockRestartArgsSize] = '\0';
    args = SplitRestartArgs(text);
  }
}
