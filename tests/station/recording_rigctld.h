#pragma once
// A stand-in for rigctld on a loopback port: it keeps a frequency per VFO
// (VFOA current, VFOB for split), records every command line it gets, and
// answers as rigctld does ("RPRT 0" to a set command, the frequency to "f").
// Each answer can be held back a number of milliseconds, as a radio on a slow
// CAT line answers. One connection at a time, served by a thread of its own.

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/loopback_listener.h"

namespace satwatch {

class RecordingRigctld {
 public:
  explicit RecordingRigctld(int answerDelayMs = 0) : delayMs_(answerDelayMs) {
    const LoopbackListener listener = ListenOnLoopback();
    listener_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~RecordingRigctld() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  RecordingRigctld(const RecordingRigctld&) = delete;
  RecordingRigctld& operator=(const RecordingRigctld&) = delete;

  int port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
  }
  long long Frequency(const std::string& vfo = "VFOA") const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = frequency_.find(vfo);
    return found == frequency_.end() ? 0 : found->second;
  }
  long long SplitFrequency() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return split_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.clear();
  }

 private:
  bool Readable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, 20);
      if (ready > 0) return true;
      if (ready < 0) return false;
    }
    return false;
  }

  void Serve() {
    while (Readable(listener_)) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::string pending;
      char buffer[512];
      while (Readable(connection)) {
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
          const std::string line = pending.substr(0, end);
          pending.erase(0, end + 1);
          Answer(connection, line);
        }
      }
      ::close(connection);
    }
  }

  void Answer(int connection, const std::string& line) {
    std::string reply = "RPRT 0\n";
    {
      std::lock_guard<std::mutex> lock(mutex_);
      commands_.push_back(line);
      if (line.rfind("F ", 0) == 0) {
        frequency_[vfo_] = std::atoll(line.c_str() + 2);
      } else if (line.rfind("I ", 0) == 0) {
        split_ = std::atoll(line.c_str() + 2);
      } else if (line.rfind("V ", 0) == 0) {
        vfo_ = line.substr(2);
      } else if (line == "f") {
        reply = std::to_string(frequency_[vfo_]) + "\n";
      }
    }
    if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  int delayMs_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> commands_;
  std::map<std::string, long long> frequency_;
  std::string vfo_ = "VFOA";
  long long split_ = 0;
};

}  // namespace satwatch
