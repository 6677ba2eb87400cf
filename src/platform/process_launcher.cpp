/*
 * Starts programs with posix_spawn and collects their ends without blocking. Launch builds the
 * argument and environment arrays, sends standard input and output to /dev/null and standard error
 * into a non-blocking pipe, then records the child. Reap, called repeatedly, drains each pipe,
 * polls waitpid and reports each ended child with its status and the first non-blank line of its
 * error output. Only kKeptErrorBytes of that output are kept, but each pipe is read until it is
 * empty.
 */
#include "platform/process_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

// POSIX leaves it to the program to declare environ, which MergedEnvironment reads.
extern char** environ;

namespace satwatch {
namespace {

// Enough of the error output to hold its first line.
constexpr std::size_t kKeptErrorBytes = 512;

// Returns the first line holding something other than spaces and tabs, without a trailing carriage
// return; "\n  \nno file\r\n" gives "no file". Text that is all blank gives an empty string.
std::string FirstLine(const std::string& text) {
  std::size_t start = 0;
  // The first line with something on it.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) return line;
    start = end + 1;
  }
  return {};
}

// This program's environment with the given variables set over it.
std::vector<std::string> MergedEnvironment(
    const std::vector<std::pair<std::string, std::string>>& extra) {
  std::map<std::string, std::string> merged;
  std::vector<std::string> order;
  // A name seen twice keeps its first value, and entries without '=' are dropped.
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text(*entry);
    const auto equals = text.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = text.substr(0, equals);
    if (merged.emplace(name, text.substr(equals + 1)).second) order.push_back(name);
  }
  for (const auto& [name, value] : extra) {
    // A given variable replaces an inherited one in its place, or is added at the end.
    if (merged.find(name) == merged.end()) order.push_back(name);
    merged[name] = value;
  }
  std::vector<std::string> result;
  for (const std::string& name : order) result.push_back(name + "=" + merged[name]);
  return result;
}

// The pointers point into texts, which must stay alive and unchanged until the spawn; the final
// nullptr ends the array as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

SpawnLauncher::~SpawnLauncher() {
  for (Child& child : children_)
    if (child.errorPipe >= 0) ::close(child.errorPipe);
}

int SpawnLauncher::Launch(const std::string& label, const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& environment,
                          std::string& error) {
  if (argv.empty() || argv.front().empty()) {
    error = "no program";
    return 0;
  }
  int pipeEnds[2];
  // Only our end reads without blocking: the flag belongs to the open file,
  // and the program's error output must block as any other would.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return 0;
  }
  if (::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK) != 0) {
    error = std::strerror(errno);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return 0;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Only standard input, output and error reach the program, whatever file
  // another part of this program opened without close-on-exec.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own: keys and signals meant for this program's terminal
  // do not reach it, and it outlives this program.
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // An empty mask and default handling for every signal undo whatever this program blocked or
  // ignored.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);

  // The arguments are copied because Pointers needs writable char pointers.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = MergedEnvironment(environment);
  std::vector<char*> argPointers = Pointers(args);
  std::vector<char*> envPointers = Pointers(env);
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, argv.front().c_str(), &actions, &attributes,
                                  argPointers.data(), envPointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (result != 0) {
    ::close(pipeEnds[0]);
    // posix_spawnp returns its error number rather than setting errno.
    error = argv.front() + ": " + std::strerror(result);
    return 0;
  }
  Child child;
  // Ids start at 1 and only grow, so 0 can mean failure.
  child.id = nextId_++;
  child.pid = pid;
  child.errorPipe = pipeEnds[0];
  child.label = label;
  children_.push_back(std::move(child));
  return children_.back().id;
}

void SpawnLauncher::Drain(Child& child) {
  if (child.errorPipe < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(child.errorPipe, buffer, sizeof buffer);
    if (n > 0) {
      // For example, with 500 bytes kept and 100 read, room is 12; the rest is read and thrown
      // away, which keeps the pipe from filling up.
      const std::size_t room = kKeptErrorBytes - std::min(kKeptErrorBytes, child.error.size());
      child.error.append(buffer, std::min(room, static_cast<std::size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      // Every writer has closed it.
      ::close(child.errorPipe);
      child.errorPipe = -1;
    }
    return;  // nothing more now (EAGAIN) or the end
  }
}

std::vector<ProcessEnd> SpawnLauncher::Reap() {
  std::vector<ProcessEnd> ended;
  for (auto it = children_.begin(); it != children_.end();) {
    Drain(*it);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running, so the child stays listed.
    const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
    if (done != it->pid) {
      ++it;
      continue;
    }
    // A second drain picks up what the child wrote just before it ended.
    Drain(*it);
    ProcessEnd end;
    end.id = it->id;
    end.label = it->label;
    if (WIFSIGNALED(status)) {
      end.signalled = true;
      // For example, a program killed by signal 9 reports 137.
      end.exitStatus = 128 + WTERMSIG(status);
    } else {
      end.exitStatus = WEXITSTATUS(status);
    }
    end.firstLine = FirstLine(it->error);
    // The pipe is closed even if end of file has not yet been reached.
    if (it->errorPipe >= 0) ::close(it->errorPipe);
    ended.push_back(std::move(end));
    // erase returns the next child, so the loop must not advance again.
    it = children_.erase(it);
  }
  return ended;
}

pid_t SpawnLauncher::ProcessIdOf(int id) const {
  for (const Child& child : children_)
    if (child.id == id) return child.pid;
  return 0;
}

}  // namespace satwatch
