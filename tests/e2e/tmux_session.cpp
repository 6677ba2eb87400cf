/*
 * Runs a program inside a tmux server private to one session and drives it the way a user at a
 * terminal would. The constructor builds an sh script that saves the stty modes to the scratch
 * directory, runs the program in a subshell, prints "[exit N]" and saves the modes again. It then
 * sleeps so the pane stays open for capture. Every tmux command goes through Tmux, which adds the
 * session's socket and spawns tmux directly through RunHostCommand, without a shell. The Wait*
 * methods poll Capture every 20 ms, which keeps lastCapture_ current. The destructor kills the
 * server and removes the scratch directory, and the working directory when the session created it.
 */
#include "e2e/tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// The spawned child inherits the test process's environment through this.
extern char** environ;

namespace satwatch {
namespace {

// Each single quote closes the quoted run, adds an escaped quote and reopens it, so it's becomes
// 'it'\''s' and sh reads every byte literally.
std::string ShellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char ch : text) {
    if (ch == '\'') {
      quoted += "'\\''";
    } else {
      quoted += ch;
    }
  }
  return quoted + "'";
}

std::filesystem::path MakeTemporary(const char* prefix) {
  // mkdtemp overwrites the trailing six X's in place, so the returned path is the pattern as
  // changed.
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string result = text.str();
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
  return result;
}

}  // namespace

int RunHostCommand(const std::vector<std::string>& command, std::string* output) {
  std::vector<char*> argv;
  // posix_spawnp takes char*; the strings stay alive in command until the call returns.
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  // The argument vector must end with a null pointer.
  argv.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output != nullptr) {
    // With output, the child's stdout becomes the pipe's write end. Both original descriptors are
    // closed in the child, so the parent's read sees end of file once the child exits.
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  } else {
    // Otherwise stdout is discarded; stderr is always discarded.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output != nullptr) {
    // The parent closes its write end before reading, or read would never see end of file.
    // Draining the pipe before waitpid keeps the child from blocking on a full pipe.
    close(pipeFds[1]);
    if (failed == 0) {
      char buffer[4096];
      ssize_t n;
      while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output->append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
  }
  if (failed != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  // Death by a signal returns -1, the same as a failed spawn.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path CopyToTemporaryDirectory(const std::filesystem::path& source) {
  const std::filesystem::path target = MakeTemporary("satwatch-e2e-");
  std::filesystem::copy(source, target, std::filesystem::copy_options::recursive);
  return target;
}

bool TmuxSession::Available() { return RunHostCommand({"tmux", "-V"}) == 0; }

TmuxSession::TmuxSession(TmuxOptions options) {
  static std::atomic<int> counter{0};
  // The process id plus a counter gives every session its own server, e.g. "satwatch-e2e-1234-0",
  // even across parallel test processes.
  socket_ = "satwatch-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  scratch_ = MakeTemporary("satwatch-tmux-");
  directory_ = options.directory;
  if (directory_.empty()) {
    directory_ = MakeTemporary("satwatch-cwd-");
    ownsDirectory_ = true;
  }

  // exec lets env replace the subshell, set TERM and the extra variables, and then run the
  // program.
  std::string program = "exec env TERM=" + ShellQuote(options.term);
  for (const auto& [name, value] : options.environment)
    program += " " + ShellQuote(name + "=" + value);
  program += " " + ShellQuote(options.program);
  for (const std::string& argument : options.arguments) program += " " + ShellQuote(argument);
  // The program runs in a subshell so that the shell around it survives to
  // report the exit status and the modes after it.
  const std::string script = "stty -g > " + ShellQuote((scratch_ / "before").string()) + "; (" +
                             program + "); echo \"[exit $?]\"; stty -g > " +
                             ShellQuote((scratch_ / "after").string()) + "; exec sleep 100000";
  // -f /dev/null keeps a user's tmux configuration out. started_ reflects only new-session's exit
  // code.
  started_ =
      Tmux({"-f", "/dev/null", "new-session", "-d", "-x", std::to_string(options.columns), "-y",
            std::to_string(options.rows), "-c", directory_.string(), "sh", "-c", script}) == 0;
  if (started_) {
    // The pane keeps its size whatever clients come and go.
    Tmux({"set-option", "-g", "window-size", "manual"});
    Tmux({"resize-window", "-x", std::to_string(options.columns), "-y",
          std::to_string(options.rows)});
  }
}

TmuxSession::~TmuxSession() {
  // This runs even when the session never started; removal errors are swallowed in ec.
  Tmux({"kill-server"});
  std::error_code ec;
  std::filesystem::remove_all(scratch_, ec);
  if (ownsDirectory_) std::filesystem::remove_all(directory_, ec);
}

int TmuxSession::Tmux(std::vector<std::string> arguments, std::string* output) {
  arguments.insert(arguments.begin(), {"tmux", "-L", socket_});
  return RunHostCommand(arguments, output);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "0"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendLiteral(std::string_view bytes) {
  // -l sends the bytes as characters instead of looking them up as key names.
  Tmux({"send-keys", "-t", "0", "-l", std::string(bytes)});
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "0", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::Capture(bool escapes) {
  std::string output;
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", "0"};
  if (escapes) arguments.push_back("-e");
  Tmux(arguments, &output);
  // Every capture overwrites this, including each poll inside WaitUntil.
  lastCapture_ = output;
  return output;
}

std::string TmuxSession::Query(const std::string& format) {
  std::string output;
  Tmux({"display-message", "-p", "-t", "0", format}, &output);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

bool TmuxSession::WaitUntil(const std::function<bool(const std::string&)>& done,
                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The pane is captured and tested at least once, even with a zero timeout.
    if (done(Capture())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::WaitFor(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [text](const std::string& capture) { return capture.find(text) != std::string::npos; },
      timeout);
}

bool TmuxSession::WaitForGone(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [text](const std::string& capture) { return capture.find(text) == std::string::npos; },
      timeout);
}

int TmuxSession::ProgramPid() {
  // pane_pid is the sh running the script. The first id in its children file is taken, and -1 is
  // returned when the query is empty or no id is listed.
  const std::string shell = Query("#{pane_pid}");
  if (shell.empty()) return -1;
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  int pid = -1;
  if (!(children >> pid)) return -1;
  return pid;
}

std::string TmuxSession::ModesBefore() const { return ReadFile(scratch_ / "before"); }
std::string TmuxSession::ModesAfter() const { return ReadFile(scratch_ / "after"); }

bool TmuxSession::WaitForModesAfter(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (!ModesAfter().empty()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string PaneRow(const std::string& capture, int row) {
  std::size_t start = 0;
  // Skips row-1 newlines. With capture "a\nb\nc" and row 2, the newline at 1 gives start 2 and
  // substr(2, 1) gives "b". A row past the end gives "", and the last row runs to the string's
  // end.
  for (int i = 1; i < row && start != std::string::npos; ++i) {
    start = capture.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  return capture.substr(start, capture.find('\n', start) - start);
}

}  // namespace satwatch
