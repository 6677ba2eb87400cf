#pragma once
// The printer port through the Linux parallel-port driver (ppdev): the device
// file is opened and claimed once, then every byte goes to the data register
// with the PPWDATA request. /dev/parport0 stands for LPT1, /dev/parport1 for LPT2.

#include <string>

#include "platform/rotator_port.h"

namespace satwatch {

class PpdevPort : public RotatorPort {
 public:
  PpdevPort() = default;
  ~PpdevPort() override;
  PpdevPort(const PpdevPort&) = delete;
  PpdevPort& operator=(const PpdevPort&) = delete;

  // Opens and claims the device; a port already open on another device is
  // released first. False with the system's reason in error.
  bool Open(const std::string& device, std::string& error) override;
  bool IsOpen() const override { return fd_ >= 0; }
  // Writes one byte to the data register; the byte is dropped when the port is
  // not open. A failed write is counted, not reported (nothing is read back).
  void WriteData(std::uint8_t value) override;

  const std::string& Device() const { return device_; }
  int FailedWrites() const { return failedWrites_; }

 private:
  void Close();
  int fd_ = -1;
  std::string device_;
  int failedWrites_ = 0;
};

}  // namespace satwatch
