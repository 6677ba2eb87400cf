/*
 * Starts Hamlib's rotctld with the dummy rotator as a child process on a loopback port, and stops
 * it again. FindRotctld searches the PATH for an executable named rotctld. Start asks the kernel
 * for a free port, forks and execs the program with that port, then keeps connecting until the
 * server answers or ten seconds pass. Stop sends SIGTERM, waits up to two seconds, then kills the
 * child and reaps it. The destructor calls Stop, so a test that returns early leaves no process
 * behind, and Start may run again after Stop on a new port.
 */
#pragma once
// Hamlib's rotctld with the dummy rotator (model 1) on a free loopback port,
// started for one test and stopped after it.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace satwatch {

// The rotctld program on the PATH, if installed (Debian package libhamlib-utils).
inline std::optional<std::string> FindRotctld() {
  const char* path = std::getenv("PATH");
  // With PATH unset the search falls back to /usr/bin and /bin.
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / "rotctld";
    // Folders are tried in PATH order, so the first executable rotctld found is the one returned.
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

class RotctldServer {
 public:
  explicit RotctldServer(std::string program) : program_(std::move(program)) {}
  ~RotctldServer() { Stop(); }
  RotctldServer(const RotctldServer&) = delete;
  RotctldServer& operator=(const RotctldServer&) = delete;

  // Starts the server and waits until it accepts connections.
  bool Start() {
    port_ = FreePort();
    // FreePort returns 0 when binding or reading the address fails, and Start then reports failure
    // without forking.
    if (port_ == 0) return false;
    const std::string portText = std::to_string(port_);
    std::vector<std::string> args{program_, "-m", "1", "-T", "127.0.0.1", "-t", portText};
    std::vector<char*> argv;
    // argv points into the strings of args, which stay alive until execv has copied them into the
    // new program.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      // The server ends with the test even when the test process is killed.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      // If the parent died before prctl took effect, the death signal would never arrive, so the
      // child leaves at once instead of serving with no test.
      if (getppid() != parent) _exit(1);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      execv(program_.c_str(), argv.data());
      // Reached only when execv fails; the exit code is the shell's one for a program that cannot
      // run.
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (Accepts()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Forty polls of 50 ms give the server two seconds to exit on SIGTERM before it is killed.
    for (int i = 0; i < 40; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  int port() const { return port_; }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
  }

  // Binding to port 0 lets the kernel pick a free port, which getsockname then reads back.
  static int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
    ::close(fd);
    return port;
  }

  bool Accepts() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(port_);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
  }

  std::string program_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace satwatch
