#pragma once
// A stand-in for rotctld on a loopback port that records every position
// command ("P az el", answered "RPRT 0") and answers the position query "p"
// with the last position set. One connection at a time, served by a thread
// of its own until the server is destroyed.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/loopback_listener.h"

namespace satwatch {

class RecordingRotctld {
 public:
  struct Position {
    double azimuth = 0, elevation = 0;
  };

  RecordingRotctld() {
    const LoopbackListener listener = ListenOnLoopback();
    listener_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~RecordingRotctld() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  RecordingRotctld(const RecordingRotctld&) = delete;
  RecordingRotctld& operator=(const RecordingRotctld&) = delete;

  int port() const { return port_; }
  std::vector<Position> Commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
  }

 private:
  // Waits for input on fd in short slices, so that the thread sees stop_.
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
    std::string reply = "RPRT -1\n";
    Position p;
    if (std::sscanf(line.c_str(), "P %lf %lf", &p.azimuth, &p.elevation) == 2) {
      std::lock_guard<std::mutex> lock(mutex_);
      commands_.push_back(p);
      reply = "RPRT 0\n";
    } else if (line == "p") {
      std::lock_guard<std::mutex> lock(mutex_);
      const Position last = commands_.empty() ? Position{} : commands_.back();
      reply = std::to_string(last.azimuth) + "\n" + std::to_string(last.elevation) + "\n";
    }
    const ssize_t written = ::write(connection, reply.data(), reply.size());
    (void)written;
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Position> commands_;
  std::thread thread_;
};

}  // namespace satwatch
