#pragma once
// Runs terminal code in a child process on a pseudo-terminal of a given size
// (cells and pixels) and collects every byte it writes there, so that tests
// and benchmarks see what a terminal would receive. The parent may answer
// along the way (terminal queries, mouse reports).

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace satwatch {

struct PtyRun {
  std::string output;  // everything the child wrote to the terminal
  int status = -1;     // as waitpid gives it
};

using PtyAnswer = std::function<std::string(const std::string&)>;

// `child` runs in the forked child process and returns its exit code; it may
// only call async-signal-safe functions when the parent has threads.
// `answer`, called in the parent after each read with all output so far,
// returns bytes to type into the terminal (usually none).
inline PtyRun RunForkedOnPty(int columns, int rows, int cellWidth, int cellHeight,
                             const std::function<int()>& child, const PtyAnswer& answer) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_xpixel = static_cast<unsigned short>(columns * cellWidth);
  size.ws_ypixel = static_cast<unsigned short>(rows * cellHeight);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  PtyRun run;
  if (pid < 0) return run;
  if (pid == 0) _exit(child());
  char buffer[65536];
  for (;;) {
    pollfd descriptor{master, POLLIN, 0};
    const int ready = poll(&descriptor, 1, 20000);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      kill(pid, SIGKILL);  // hung: the test fails on what it got
      break;
    }
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EIO: the child has closed the terminal
    run.output.append(buffer, static_cast<std::size_t>(n));
    if (answer) {
      const std::string reply = answer(run.output);
      if (!reply.empty() && write(master, reply.data(), reply.size()) < 0) break;
    }
  }
  waitpid(pid, &run.status, 0);
  close(master);
  return run;
}

// Runs `child` in a forked copy of this process with TERM=xterm-256color.
// Only for a parent without threads (libraries such as libchafa keep a pool
// of them, which a forked child does not have): tools, not test programs.
inline PtyRun RunOnPty(int columns, int rows, int cellWidth, int cellHeight,
                       const std::function<int()>& child, const PtyAnswer& answer = {}) {
  return RunForkedOnPty(
      columns, rows, cellWidth, cellHeight,
      [&child] {
        setenv("TERM", "xterm-256color", 1);
        return child();
      },
      answer);
}

// Runs a program (arguments[0] its path) with exactly the environment given,
// as NAME=VALUE strings; a fresh process, whatever threads this one has.
inline PtyRun RunProgramOnPty(int columns, int rows, int cellWidth, int cellHeight,
                              const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment,
                              const PtyAnswer& answer = {}) {
  std::vector<char*> argv, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  return RunForkedOnPty(
      columns, rows, cellWidth, cellHeight,
      [&] {
        execve(argv[0], argv.data(), envp.data());
        return 127;
      },
      answer);
}

// What a program left on a terminal whose other end the test holds as well.
struct HeldPtyRun {
  std::string output;      // everything the program wrote to the terminal
  int status = -1;         // as waitpid gives it
  termios before{};        // the terminal's modes before the program started
  termios after{};         // and after it ended
  bool modesRead = false;  // both could be read
};

// Called after each read and every 50 ms with all output so far and the
// program's process id; returns bytes to type into the terminal.
using PtyDriver = std::function<std::string(const std::string& output, pid_t child)>;

// Runs a program (arguments[0] its path, exactly `environment`) on a new
// pseudo-terminal whose program side this process keeps open too, so that the
// terminal and its modes outlive the program: they are read back once it has
// ended, whatever way it ended. A program still running after `limit` is
// killed.
inline HeldPtyRun RunProgramOnHeldPty(int columns, int rows, int cellWidth, int cellHeight,
                                      const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& environment,
                                      const PtyDriver& driver,
                                      std::chrono::seconds limit = std::chrono::seconds(60)) {
  HeldPtyRun run;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_xpixel = static_cast<unsigned short>(columns * cellWidth);
  size.ws_ypixel = static_cast<unsigned short>(rows * cellHeight);
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return run;
  const bool before = tcgetattr(slave, &run.before) == 0;
  std::vector<char*> argv, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(master);
    close(slave);
    return run;
  }
  if (pid == 0) {
    close(master);
    if (login_tty(slave) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char buffer[65536];
  bool ended = false;
  for (;;) {
    pollfd descriptor{master, POLLIN, 0};
    const int ready = poll(&descriptor, 1, ended ? 0 : 50);
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      run.output.append(buffer, static_cast<std::size_t>(n));
    } else if (ended) {
      break;  // ended, and everything it wrote is read
    }
    if (!ended) {
      if (waitpid(pid, &run.status, WNOHANG) == pid) {
        ended = true;
        continue;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);  // hung: the test fails on what it got
        waitpid(pid, &run.status, 0);
        ended = true;
        continue;
      }
      const std::string reply = driver(run.output, pid);
      if (!reply.empty() && write(master, reply.data(), reply.size()) < 0) break;
    }
  }
  if (!ended) waitpid(pid, &run.status, 0);
  run.modesRead = before && tcgetattr(slave, &run.after) == 0;
  close(master);
  close(slave);
  return run;
}

}  // namespace satwatch
