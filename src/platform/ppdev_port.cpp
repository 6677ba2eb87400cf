/*
 * Drives a parallel port's data lines through the Linux ppdev driver. Open claims the device file,
 * WriteData then sets the data register one byte at a time, and Close releases the claim.
 */
#include "platform/ppdev_port.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace satwatch {

PpdevPort::~PpdevPort() { Close(); }

void PpdevPort::Close() {
  // A descriptor of -1 marks a closed port, so repeated calls do nothing.
  if (fd_ < 0) return;
  ioctl(fd_, PPRELEASE);
  ::close(fd_);
  fd_ = -1;
}

bool PpdevPort::Open(const std::string& device, std::string& error) {
  // Opening the device that is already open keeps the existing claim.
  if (fd_ >= 0 && device == device_) return true;
  Close();
  // device_ is set before the attempt, so after a failure it names the device that failed.
  device_ = device;
  const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (ioctl(fd, PPCLAIM) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // The data lines drive the interface: make sure they are outputs.
  int forward = 0;
  ioctl(fd, PPDATADIR, &forward);
  fd_ = fd;
  return true;
}

void PpdevPort::WriteData(std::uint8_t value) {
  if (fd_ < 0) return;
  unsigned char byte = value;
  if (ioctl(fd_, PPWDATA, &byte) != 0) ++failedWrites_;
}

}  // namespace satwatch
