/*
 * Carries a request to go to a file position from one process to a running editor, as one text
 * line over a Unix socket. The editor gets a non-blocking listener from GotoListen or
 * GotoAdoptListener, takes requests with GotoAccept and ends with GotoStopListening. The sender
 * calls GotoSend, which finds the socket through the same GotoSocketPath, so both sides need the
 * same XDG_RUNTIME_DIR and TMPDIR to meet. Folder, socket file and peer must all belong to the
 * effective user.
 */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/dos/goto_socket.h"

namespace {

constexpr const char* kSocketName = "penwright-goto";
constexpr int kReadWaitMs = 200;

// The inode the listening editor bound, to tell its name from a newer one's.
ino_t boundInode = 0;
dev_t boundDevice = 0;
// Empty unless GotoListen bound a socket; with an adopted listener alone GotoStopListening
// therefore removes no file.
std::string boundPath;

// Nine digits at most, so the largest value, 999999999, fits in 32 bits and the loop cannot
// overflow. On failure out keeps its value.
bool ParseNumber(std::string_view text, uint32_t& out) {
  if (text.empty() || text.size() > 9) return false;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  out = value;
  return true;
}

// A folder of this user that nobody else may enter or change.
bool PrivateFolder(const std::string& path, std::string& why) {
  struct stat st;
  // lstat does not follow links, so a link to a folder fails the directory test below.
  if (lstat(path.c_str(), &st) != 0) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    why = path + " is not a folder of this user closed to others";
    return false;
  }
  return true;
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  // A path as long as the array is refused too, because its terminating zero would not fit.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The socket file must be this user's socket, mode 0600 at most.
bool OwnSocket(const std::string& path, std::string& why) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    why = path + " is not this user's editor socket: refused";
    return false;
  }
  return true;
}

}  // namespace

// The file comes last, so blanks in its name need no quoting; the parser splits at the first two
// blanks only.
std::string GotoFormatRequest(const GotoRequest& request) {
  return "goto " + std::to_string(request.line) + " " + std::to_string(request.column) + " " +
         request.file + "\n";
}

bool GotoParseRequest(std::string_view text, GotoRequest& out) {
  if (text.size() > kGotoRequestMax || text.substr(0, 5) != "goto " || text.back() != '\n')
    return false;
  // Passing the prefix and newline tests takes at least six characters, so the subtraction cannot
  // wrap. "goto 12 3 /a b\n" has 15 and leaves the nine of "12 3 /a b".
  text = text.substr(5, text.size() - 6);
  size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return false;
  GotoRequest request;
  if (!ParseNumber(text.substr(0, blank), request.line) || request.line == 0) return false;
  text = text.substr(blank + 1);
  blank = text.find(' ');
  if (blank == std::string_view::npos || !ParseNumber(text.substr(0, blank), request.column))
    return false;
  request.file = std::string(text.substr(blank + 1));
  // The path must be absolute, since the two processes may have different working directories. A
  // zero byte would cut the name short in system calls.
  if (request.file.empty() || request.file[0] != '/' ||
      request.file.find_first_of(std::string_view("\n\0", 2)) != std::string::npos)
    return false;
  out = request;
  return true;
}

bool GotoParseTarget(std::string_view text, GotoRequest& out, std::string& why) {
  // The last one or two ':'-separated parts that are numbers.
  size_t last = text.rfind(':');
  if (last == std::string_view::npos || last == 0) {
    why = "expected FILE:LINE or FILE:LINE:COLUMN";
    return false;
  }
  GotoRequest request;
  uint32_t first = 0, second = 0;
  std::string_view tail = text.substr(last + 1);
  if (!ParseNumber(tail, second)) {
    why = "the line must be a number from 1: '" + std::string(tail) + "'";
    return false;
  }
  size_t before = text.rfind(':', last - 1);
  if (before != std::string_view::npos && before > 0 &&
      ParseNumber(text.substr(before + 1, last - before - 1), first)) {
    request.line = first;
    request.column = second;
    request.file = std::string(text.substr(0, before));
  } else {
    request.line = second;
    request.file = std::string(text.substr(0, last));
  }
  if (request.line == 0) {
    why = "the line must be a number from 1";
    return false;
  }
  out = request;
  return true;
}

std::string GotoSocketPath(std::string& why) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string ignored;
  // An unsuitable runtime folder is no error, as the folder below takes its place; hence its
  // reason is dropped.
  if (runtime && runtime[0] == '/' && PrivateFolder(runtime, ignored))
    return std::string(runtime) + "/" + kSocketName;
  const char* tmp = std::getenv("TMPDIR");
  std::string folder =
      std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/penwright-" + std::to_string(geteuid());
  // An existing folder is accepted here because PrivateFolder checks its owner and mode next,
  // whoever made it.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = folder + ": " + std::strerror(errno);
    return "";
  }
  if (!PrivateFolder(folder, why)) return "";
  return folder + "/" + kSocketName;
}

int GotoListen() {
  std::string why;
  std::string path = GotoSocketPath(why);
  if (path.empty()) return -1;
  // Bound under a name of its own, then renamed over the common one: a
  // sender always finds either the older editor's socket or this one.
  std::string own = path + "." + std::to_string(getpid());
  sockaddr_un address;
  if (!SocketAddress(own, address)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A file left by an earlier process with the same id would make bind fail.
  unlink(own.c_str());
  // The mask gives the socket file mode 0600 from the moment bind creates it. It applies to the
  // whole process, so it is put back at once.
  mode_t old = umask(0177);
  int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  umask(old);
  struct stat st;
  // The rename comes last, so the common name never leads to a socket that is not yet listening.
  // The inode is read before it, under the name only this process uses, and stays the same across
  // the rename.
  if (bound != 0 || chmod(own.c_str(), 0600) != 0 || listen(fd, 4) != 0 ||
      lstat(own.c_str(), &st) != 0 || rename(own.c_str(), path.c_str()) != 0) {
    unlink(own.c_str());
    close(fd);
    return -1;
  }
  boundInode = st.st_ino;
  boundDevice = st.st_dev;
  boundPath = path;
  return fd;
}

// Takes over a listener that is already open, given as its descriptor number in decimal. Null, a
// non-number or anything but a listening Unix socket gives -1, and the descriptor is left open.
int GotoAdoptListener(const char* text) {
  uint32_t fd = 0;
  if (!text || !ParseNumber(text, fd) || fd > 65535) return -1;
  int listening = 0, domain = 0;
  socklen_t size = sizeof listening;
  int handle = static_cast<int>(fd);
  if (getsockopt(handle, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening)
    return -1;
  size = sizeof domain;
  if (getsockopt(handle, SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0 || domain != AF_UNIX)
    return -1;
  if (fcntl(handle, F_SETFD, FD_CLOEXEC) != 0) return -1;
  // The other status flags are kept; GotoAccept relies on the non-blocking one to return at once
  // when nobody is waiting.
  int flags = fcntl(handle, F_GETFL);
  if (flags < 0 || fcntl(handle, F_SETFL, flags | O_NONBLOCK) != 0) return -1;
  return handle;
}

bool GotoAccept(int listener, GotoRequest& out) {
  if (listener < 0) return false;
  int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return false;
  struct ucred peer {};
  socklen_t size = sizeof peer;
  // The kernel supplies the peer's user id. A connection from another user is closed without being
  // read.
  bool mine = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
  std::string text;
  // Reads until a newline, too much text, end of file or a silence of kReadWaitMs. The wait
  // applies to each read, not to the whole request; an incomplete text then fails in
  // GotoParseRequest.
  while (mine && text.size() <= kGotoRequestMax && (text.empty() || text.back() != '\n')) {
    struct pollfd p {
      fd, POLLIN, 0
    };
    if (poll(&p, 1, kReadWaitMs) <= 0) break;
    char buffer[1024];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return mine && GotoParseRequest(text, out);
}

void GotoStopListening(int listener) {
  if (listener < 0) return;
  close(listener);
  struct stat st;
  // A newer editor may have renamed its own socket over this name; device and inode then differ
  // and its file stays.
  if (!boundPath.empty() && lstat(boundPath.c_str(), &st) == 0 && st.st_ino == boundInode &&
      st.st_dev == boundDevice)
    unlink(boundPath.c_str());
  boundPath.clear();
}

GotoSendResult GotoSend(const GotoRequest& request, std::string& why) {
  std::string path = GotoSocketPath(why);
  if (path.empty()) return GotoSendResult::REFUSED;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return GotoSendResult::NO_EDITOR;
  if (!OwnSocket(path, why)) return GotoSendResult::REFUSED;
  sockaddr_un address;
  if (!SocketAddress(path, address)) {
    why = path + ": the name is too long for a socket";
    return GotoSendResult::REFUSED;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    why = std::strerror(errno);
    return GotoSendResult::REFUSED;
  }
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // Saved first, because close may change errno.
    int error = errno;
    close(fd);
    // An editor that died left its name behind.
    if (error == ECONNREFUSED) {
      unlink(path.c_str());
      return GotoSendResult::NO_EDITOR;
    }
    why = path + ": " + std::strerror(error);
    return GotoSendResult::REFUSED;
  }
  std::string text = GotoFormatRequest(request);
  // Success means that the system took the whole line, not that the editor has acted on it.
  bool sent = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (!sent) {
    why = "the editor did not take the request";
    return GotoSendResult::REFUSED;
  }
  return GotoSendResult::SENT;
}
