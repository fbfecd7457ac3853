"""One program running in a pseudo-terminal, watched through a screen model.

The session starts a command in a pty of a fixed size, reads everything it
writes (timestamping each read), feeds it to the screen model, answers the
terminal queries the model recognises, sends keys, and measures the CPU time
of the process tree from /proc. Every wait has a timeout and ends with a
`WaitTimeout` that carries the screen, so a stuck program never hangs a run.
"""

import errno
import fcntl
import os
import select
import signal
import struct
import termios
import time

from vt_screen import Screen

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class WaitTimeout(Exception):
    """A wait ran out of time; `what` says what was awaited."""

    def __init__(self, what, seconds, screen_dump):
        super().__init__("%s: not seen within %.1f s" % (what, seconds))
        self.what = what
        self.seconds = seconds
        self.screen_dump = screen_dump


class ProgramExited(Exception):
    """The program ended while something else was awaited."""

    def __init__(self, what, status, screen_dump):
        super().__init__("%s: the program ended first (%s)" % (what, describe_status(status)))
        self.what = what
        self.status = status
        self.screen_dump = screen_dump


def describe_status(status):
    if status is None:
        return "still running"
    if os.WIFEXITED(status):
        return "exit code %d" % os.WEXITSTATUS(status)
    if os.WIFSIGNALED(status):
        return "killed by signal %d" % os.WTERMSIG(status)
    return "status %d" % status


class Session:
    def __init__(self, argv, env, cwd, rows=25, columns=80, log_path=None):
        self.argv = list(argv)
        self.screen = Screen(rows, columns)
        self.bytes_read = 0
        self.last_read_time = None
        self.status = None
        self.eof = False
        self._log = open(log_path, "wb") if log_path else None

        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.start_time = time.perf_counter()
        pid = os.fork()
        if pid == 0:  # child
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            except BaseException as e:  # noqa: BLE001 - nothing may escape the child
                os.write(2, ("cannot start %s: %s\r\n" % (argv[0], e)).encode())
            os._exit(127)
        os.close(slave)
        self.pid = pid
        self.fd = master
        flags = fcntl.fcntl(master, fcntl.F_GETFL)
        fcntl.fcntl(master, fcntl.F_SETFL, flags | os.O_NONBLOCK)

    # ----- output of the program -----

    def _read_available(self):
        """Reads what is there without waiting; True when anything came."""
        got = False
        while not self.eof:
            try:
                data = os.read(self.fd, 65536)
            except OSError as e:
                if e.errno in (errno.EAGAIN, errno.EWOULDBLOCK):
                    break
                if e.errno == errno.EIO:  # every slave side is closed
                    self._end_of_output()
                    break
                raise
            if not data:
                self._end_of_output()
                break
            self.last_read_time = time.perf_counter()
            self.bytes_read += len(data)
            if self._log:
                self._log.write(data)
            self.screen.feed(data)
            got = True
            if self.screen.replies:
                replies, self.screen.replies = self.screen.replies, []
                self._write("".join(replies).encode())
        return got

    def _end_of_output(self):
        self.eof = True
        self.eof_time = time.perf_counter()
        self._reap(wait_seconds=2.0)

    def _reap(self, wait_seconds=0.0):
        if self.status is not None:
            return True
        deadline = time.perf_counter() + wait_seconds
        while True:
            try:
                pid, status = os.waitpid(self.pid, os.WNOHANG)
            except ChildProcessError:
                self.status = 0
                return True
            if pid == self.pid:
                self.status = status
                self.exit_time = time.perf_counter()
                return True
            if time.perf_counter() >= deadline:
                return False
            time.sleep(0.001)

    def pump(self, timeout):
        """Waits up to timeout seconds for output and reads all of it."""
        if self.eof:
            return False
        try:
            ready, _, _ = select.select([self.fd], [], [], max(timeout, 0))
        except InterruptedError:
            return False
        if not ready:
            return False
        return self._read_available()

    def wait_for(self, predicate, timeout, what):
        """Reads until predicate(screen) holds; returns the time of the read
        that made it hold."""
        deadline = time.perf_counter() + timeout
        self._read_available()
        while True:
            if predicate(self.screen):
                return self.last_read_time or time.perf_counter()
            if self.eof:
                raise ProgramExited(what, self.status, self.screen.dump())
            left = deadline - time.perf_counter()
            if left <= 0:
                raise WaitTimeout(what, timeout, self.screen.dump())
            self.pump(min(left, 0.5))

    def wait_text(self, needle, timeout, what=None):
        return self.wait_for(lambda s: s.contains(needle), timeout, what or repr(needle))

    def idle(self, seconds):
        """Keeps reading (and answering queries) for a while."""
        deadline = time.perf_counter() + seconds
        while not self.eof:
            left = deadline - time.perf_counter()
            if left <= 0:
                break
            self.pump(min(left, 0.5))

    def wait_exit(self, timeout, what="the program to end"):
        """Waits until the program has closed the terminal and ended; returns
        the time it closed the terminal."""
        deadline = time.perf_counter() + timeout
        while not self.eof:
            left = deadline - time.perf_counter()
            if left <= 0:
                raise WaitTimeout(what, timeout, self.screen.dump())
            self.pump(min(left, 0.5))
        if not self._reap(wait_seconds=max(deadline - time.perf_counter(), 0.1)):
            raise WaitTimeout(what + " (closed the terminal, still running)", timeout,
                              self.screen.dump())
        return self.eof_time

    # ----- input to the program -----

    def _write(self, data):
        view = memoryview(data)
        while view:
            try:
                n = os.write(self.fd, view)
            except OSError as e:
                if e.errno in (errno.EAGAIN, errno.EWOULDBLOCK):
                    select.select([], [self.fd], [], 0.05)
                    self._read_available()
                    continue
                if e.errno == errno.EIO:
                    return
                raise
            view = view[n:]

    def send(self, keys):
        """Sends keys (bytes or str); returns the time they were written."""
        if isinstance(keys, str):
            keys = keys.encode()
        self._write(keys)
        return time.perf_counter()

    # ----- processes -----

    def alive(self):
        return self.status is None and not self._reap()

    def process_tree(self):
        """The program's pid and all its descendants that are alive."""
        found = []
        todo = [self.pid]
        while todo:
            pid = todo.pop()
            if not os.path.exists("/proc/%d" % pid):
                continue
            found.append(pid)
            todo.extend(_children(pid))
        return found

    def _status_fields(self, names):
        """The sums over the process tree of these /proc/PID/status fields."""
        totals = dict.fromkeys(names, 0)
        for pid in self.process_tree():
            try:
                with open("/proc/%d/status" % pid) as f:
                    for line in f:
                        key, _, value = line.partition(":")
                        if key in totals:
                            totals[key] += int(value.split()[0])
            except (OSError, ValueError):
                continue
        return totals

    def wakeups(self):
        """Voluntary context switches of every process of the tree so far:
        each sleep that ends is one (being preempted while running is not)."""
        return self._status_fields(("voluntary_ctxt_switches",))["voluntary_ctxt_switches"]

    def peak_rss_mb(self):
        """The peak resident memory (VmHWM) of the tree's processes, summed, in MB."""
        return self._status_fields(("VmHWM",))["VmHWM"] / 1024.0

    def cpu_seconds(self):
        """utime + stime of every process of the tree, in seconds."""
        total = 0
        for pid in self.process_tree():
            try:
                with open("/proc/%d/stat" % pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            total += int(fields[11]) + int(fields[12])  # utime, stime
        return total / CLOCK_TICKS

    def close(self):
        """Ends the program (if it still runs) and everything it started."""
        if self.status is None and not self._reap():
            for sig, wait in ((signal.SIGTERM, 1.0), (signal.SIGKILL, 2.0)):
                pids = self.process_tree()
                try:
                    os.killpg(self.pid, sig)
                except ProcessLookupError:
                    pass
                for pid in pids[1:]:  # children that left the process group
                    try:
                        os.kill(pid, sig)
                    except ProcessLookupError:
                        pass
                if self._reap(wait_seconds=wait):
                    break
        try:
            os.close(self.fd)
        except OSError:
            pass
        if self._log:
            self._log.close()
            self._log = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


def _children(pid):
    out = []
    try:
        for tid in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/children" % (pid, tid)) as f:
                out.extend(int(x) for x in f.read().split())
    except OSError:
        pass
    return out
