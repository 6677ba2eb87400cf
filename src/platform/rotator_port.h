#pragma once
// One byte to a parallel printer port's data register.

#include <cstdint>
#include <string>

namespace satwatch {

class RotatorPort {
 public:
  virtual ~RotatorPort() = default;
  // Opens the device (e.g. /dev/parport0); false with a reason when it cannot.
  virtual bool Open(const std::string& device, std::string& error) = 0;
  virtual bool IsOpen() const = 0;
  virtual void WriteData(std::uint8_t value) = 0;
};

}  // namespace satwatch
