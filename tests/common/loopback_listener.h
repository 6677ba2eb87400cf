#pragma once
// A listening socket on a free port of the loopback interface, for the
// stand-ins of Hamlib's servers in the tests.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace satwatch {

struct LoopbackListener {
  int fd = -1;
  int port = 0;
};

// Throws when the loopback interface takes no listener.
inline LoopbackListener ListenOnLoopback() {
  LoopbackListener listener;
  listener.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener.fd < 0 || ::bind(listener.fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener.fd, 4) != 0 ||
      ::getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener.fd >= 0) ::close(listener.fd);
    throw std::runtime_error("cannot listen on the loopback interface");
  }
  listener.port = ntohs(address.sin_port);
  return listener;
}

}  // namespace satwatch
