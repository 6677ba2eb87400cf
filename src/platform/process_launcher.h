#pragma once
// Starting a program in the background and learning how it ended, without
// ever waiting for it: the events of a pass start the programs ROTOR.INI
// names this way. The program gets its arguments as a list (no shell reads
// them), the environment of this program plus the variables given, standard
// input and output on /dev/null, and a pipe for its error output, whose first
// line is kept to report a failure.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace satwatch {

struct ProcessEnd {
  int id = 0;
  std::string label;   // as given to Launch
  int exitStatus = 0;  // the exit status, or 128 + the signal that ended it
  bool signalled = false;
  std::string firstLine;  // the first line of its error output, if any
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts argv[0] (looked up on PATH when it names no folder) with the
  // arguments argv[1..]. An id above 0, or 0 with the reason in error.
  virtual int Launch(const std::string& label, const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& environment,
                     std::string& error) = 0;
  // The programs that ended since the last call; never waits.
  virtual std::vector<ProcessEnd> Reap() = 0;
  // How many started programs are still running.
  virtual int Running() const = 0;
};

// posix_spawn on the host. Programs still running when it is destroyed go on
// running on their own (they are in a session of their own).
class SpawnLauncher : public ProcessLauncher {
 public:
  SpawnLauncher() = default;
  ~SpawnLauncher() override;
  SpawnLauncher(const SpawnLauncher&) = delete;
  SpawnLauncher& operator=(const SpawnLauncher&) = delete;

  int Launch(const std::string& label, const std::vector<std::string>& argv,
             const std::vector<std::pair<std::string, std::string>>& environment,
             std::string& error) override;
  std::vector<ProcessEnd> Reap() override;
  int Running() const override { return static_cast<int>(children_.size()); }

  // The process id of a running program (0 when it is not running): tests
  // end the programs they started with it.
  pid_t ProcessIdOf(int id) const;

 private:
  struct Child {
    int id = 0;
    pid_t pid = 0;
    int errorPipe = -1;  // read end, non-blocking; -1 once closed
    std::string label;
    std::string error;  // the first bytes of its error output
  };
  void Drain(Child& child);

  std::vector<Child> children_;
  int nextId_ = 1;
};

}  // namespace satwatch
