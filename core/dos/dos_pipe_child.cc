/*
 * Runs a program with its standard input and output on pipes. After Start, Write and ReadLine hold
 * a dialogue by lines, while Exchange sends one whole input, closes that pipe and collects the
 * output up to its end. Bytes read beyond a line wait in pending_, which ReadLine and Exchange
 * both use up first. Stop closes the pipes and collects the child; Start calls it first, so an
 * object has one child at a time.
 */
#include "core/dos/dos_pipe_child.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The monotonic clock keeps deadlines right when the system time is changed.
int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void CloseFd(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

}  // namespace

bool DosPipeChild::Start(const char* program, char* const argv[]) {
  Stop();
  int in[2], out[2], status[2];
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]), close(in[1]);
    return false;
  }
  // The exec failure travels back on a close-on-exec pipe: end of file
  // there means the program runs.
  if (pipe2(status, O_CLOEXEC) != 0) {
    close(in[0]), close(in[1]), close(out[0]), close(out[1]);
    return false;
  }
  pid_t pid = fork();
  if (pid == 0) {
    // The copies made by dup2 lack the close-on-exec flag, so they outlive the exec while the
    // original pipe ends close.
    dup2(in[0], 0);
    dup2(out[1], 1);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2);
    // An ignored signal stays ignored across exec, so the program gets the default back.
    signal(SIGPIPE, SIG_DFL);
    execvp(program, argv);
    int error = errno;
    ssize_t ignored = write(status[1], &error, sizeof error);
    (void)ignored;
    // _exit skips the exit handlers and buffered output copied from the parent.
    _exit(127);
  }
  // The parent must drop its write ends: with status[1] open the read below would never see end of
  // file, and with out[1] open neither would a reader of the output.
  close(in[0]), close(out[1]), close(status[1]);
  if (pid < 0) {
    close(in[1]), close(out[0]), close(status[0]);
    return false;
  }
  int error = 0;
  ssize_t got;
  do got = read(status[0], &error, sizeof error);
  while (got < 0 && errno == EINTR);
  close(status[0]);
  pid_ = pid;
  toChild_ = in[1];
  fromChild_ = out[0];
  pending_.clear();
  // Received bytes are the errno of a failed exec; Stop then closes the pipes and collects the
  // child.
  if (got > 0) {
    Stop();
    return false;
  }
  return true;
}

bool DosPipeChild::Write(const std::string& text) {
  if (toChild_ < 0) return false;
  // A child that died must not end the editor with SIGPIPE.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    ssize_t n = write(toChild_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // The signal setting belongs to the whole process, so the earlier one is put back on success and
  // failure alike.
  sigaction(SIGPIPE, &previous, nullptr);
  return ok;
}

bool DosPipeChild::ReadLine(std::string* line, int timeoutMs, size_t maxLength) {
  if (fromChild_ < 0) return false;
  // One deadline covers the whole line, so output that trickles in does not extend the wait.
  int64_t deadline = NowMs() + timeoutMs;
  for (;;) {
    size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line->assign(pending_, 0, end);
      // What follows the newline stays for the next call: "ab\ncd" returns "ab" and keeps "cd".
      pending_.erase(0, end + 1);
      return true;
    }
    // Checked only while no newline has come. On this and the other failures the partial line
    // stays in pending_.
    if (pending_.size() > maxLength) return false;
    int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd wait{fromChild_, POLLIN, 0};
    int ready = poll(&wait, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char chunk[4096];
    ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    pending_.append(chunk, static_cast<size_t>(n));
  }
}

// Polls both directions together: sending all input first could lock up both sides once the child
// blocks on a full output pipe. The timeout limits each wait, not the whole exchange.
bool DosPipeChild::Exchange(const std::string& input, std::string* output, int timeoutMs,
                            const std::function<void(size_t)>& progress, size_t maxOutput) {
  if (toChild_ < 0 || fromChild_ < 0) return false;
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  output->assign(pending_);
  pending_.clear();
  size_t written = 0, reported = 0;
  bool ok = true;
  // Closing the pipe is how the child learns that its input has ended, so empty input must close
  // it too.
  if (input.empty()) CloseFd(&toChild_);
  while (fromChild_ >= 0) {
    pollfd waits[2] = {{fromChild_, POLLIN, 0}, {toChild_, POLLOUT, 0}};
    int count = toChild_ >= 0 ? 2 : 1;
    int ready = poll(waits, static_cast<nfds_t>(count), timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      ok = false;
      break;
    }
    if (count == 2 && (waits[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      size_t chunk = std::min<size_t>(input.size() - written, 16384);
      ssize_t n = write(toChild_, input.data() + written, chunk);
      if (n < 0 && errno != EINTR && errno != EAGAIN) {
        ok = false;
        break;
      }
      if (n > 0) written += static_cast<size_t>(n);
      if (written == input.size()) CloseFd(&toChild_);
      // Reports after at least 65536 new bytes, which is every fourth full chunk of 16384; a
      // shorter rest at the end goes unreported.
      if (progress && written - reported >= 65536) {
        reported = written;
        progress(written);
      }
    }
    // A hang-up may come with output still in the pipe, so reading goes on until read returns 0.
    if (waits[0].revents & (POLLIN | POLLERR | POLLHUP)) {
      char chunk[16384];
      ssize_t n = read(fromChild_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        CloseFd(&fromChild_);
        break;
      }
      output->append(chunk, static_cast<size_t>(n));
      if (output->size() > maxOutput) {
        ok = false;
        break;
      }
    }
  }
  sigaction(SIGPIPE, &previous, nullptr);
  // A child that closes its output before taking all the input counts as a failure.
  return ok && written == input.size();
}

// Returns the exit code, or -1 when no child ran, a signal ended it or it had to be killed.
// Closing the pipes first lets a child that waits for input see its end and leave by itself; it
// gets about half a second, 50 tries of 10 ms.
int DosPipeChild::Stop() {
  CloseFd(&toChild_);
  CloseFd(&fromChild_);
  if (pid_ <= 0) return -1;
  int status = 0;
  for (int tries = 0; tries < 50; ++tries) {
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done != 0) {
      pid_ = -1;
      return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(10000);
  }
  kill(pid_, SIGKILL);
  // After SIGKILL this wait collects the child, so that no zombie stays behind.
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return -1;
}
