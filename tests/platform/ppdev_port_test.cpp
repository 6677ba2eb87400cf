// The ppdev port where no parallel port exists: opening fails with a reason
// and writing does nothing.

#include "platform/ppdev_port.h"

#include <gtest/gtest.h>

namespace satwatch {
namespace {

TEST(PpdevPortTest, MissingDeviceFailsWithTheReason) {
  PpdevPort port;
  std::string error;
  EXPECT_FALSE(port.Open("/dev/no-such-parport", error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(port.IsOpen());
  port.WriteData(0x55);  // dropped, not a crash
  EXPECT_EQ(port.FailedWrites(), 0);
}

TEST(PpdevPortTest, DeviceThatIsNotAParallelPortCannotBeClaimed) {
  PpdevPort port;
  std::string error;
  EXPECT_FALSE(port.Open("/dev/null", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace satwatch
