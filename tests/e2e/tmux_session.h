#pragma once
// Runs a program in a detached tmux session of a given size, sends it keys and
// reads the pane back as text, the way a user meets the terminal layer.
//
// The program runs under sh: the terminal modes are saved with stty before it
// starts and after it ends (ModesBefore/ModesAfter), and its exit status is
// written to the pane as "[exit N]" once the program has ended. Every session
// has a tmux server of its own, killed again on destruction.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace satwatch {

struct TmuxOptions {
  std::string program;                 // path of the executable
  std::vector<std::string> arguments;  // its arguments
  std::filesystem::path directory;     // working directory (default: a fresh temporary one)
  int columns = 80, rows = 25;
  std::string term = "xterm-256color";
  std::vector<std::pair<std::string, std::string>> environment;
};

class TmuxSession {
 public:
  // Whether tmux can be run here.
  static bool Available();

  explicit TmuxSession(TmuxOptions options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }

  // Keys by tmux's names ("Escape", "Enter", "Up", "F1", "C-s", "x").
  void SendKeys(const std::vector<std::string>& keys);
  // Bytes as they stand (e.g. an escape sequence).
  void SendLiteral(std::string_view bytes);
  void Resize(int columns, int rows);

  // The visible pane as UTF-8 text, rows joined by '\n'; with escapes also
  // the colour sequences.
  std::string Capture(bool escapes = false);
  // Polls the pane until it contains text; the last capture is kept for
  // failure messages.
  bool WaitFor(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Until the pane no longer contains text.
  bool WaitUntil(const std::function<bool(const std::string&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20));
  bool WaitForGone(std::string_view text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));
  const std::string& LastCapture() const { return lastCapture_; }
  // A tmux format about the pane, e.g. "#{cursor_x},#{cursor_y}".
  std::string Query(const std::string& format);

  // The terminal modes (stty -g) before the program started and after it
  // ended; empty until written.
  std::string ModesBefore() const;
  std::string ModesAfter() const;
  // Until the modes after the program's end have been written.
  bool WaitForModesAfter(std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

  // The process id of the program (the child of the pane's shell), or -1.
  int ProgramPid();

  const std::filesystem::path& Directory() const { return directory_; }

 private:
  int Tmux(std::vector<std::string> arguments, std::string* output = nullptr);

  std::string socket_;
  std::filesystem::path directory_;
  std::filesystem::path scratch_;  // stty files
  bool ownsDirectory_ = false;
  bool started_ = false;
  std::string lastCapture_;
};

// Runs a program with arguments (no shell); its exit code, or -1 when it could
// not run. With output, standard output is collected there.
int RunHostCommand(const std::vector<std::string>& command, std::string* output = nullptr);

// A fresh temporary directory with a copy of a directory's files.
std::filesystem::path CopyToTemporaryDirectory(const std::filesystem::path& source);

// Row `row` (from 1) of a captured pane.
std::string PaneRow(const std::string& capture, int row);

}  // namespace satwatch
