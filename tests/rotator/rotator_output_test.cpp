// The bytes the rotator interface receives for a direction, the direction a
// rotctld server receives, and what a delivery tells when it fails.

#include "rotator/rotator_output.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/headless.h"

namespace satwatch {
namespace {

// One row of the byte table: a direction, whether the azimuth scale starts in the south, and the
// two bytes expected for it.
struct ByteCase {
  const char* what;
  Real azimuth;
  Real elevation;
  bool south;
  int elevationByte;
  int azimuthByte;
};

// Lets gtest print a row as its text in failure messages.
void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.what; }

class PortBytes : public ::testing::TestWithParam<ByteCase> {};

TEST_P(PortBytes, ElevationAndAzimuthBytes) {
  const ByteCase& c = GetParam();
  EXPECT_EQ(ElevationByte(c.elevation), c.elevationByte) << c.what;
  EXPECT_EQ(AzimuthByte(c.azimuth, c.south), c.azimuthByte) << c.what;
}

// Azimuth takes 256 steps per circle and elevation 128 steps per 90 degrees, both truncated. For
// example, 10 degrees of elevation is 14.2 steps, sent as 14, and 359.9 degrees of azimuth is
// 255.9 steps, sent as 255. Elevation 90 would be 128 and is held at 127. On the south scale
// azimuth counts from south, so north gives 128 and east gives 192.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PortBytes,
    ::testing::Values(ByteCase{"zenith is held below 90", 0, 90, false, 127, 0},
                      ByteCase{"45 degrees", 0, 45, false, 64, 0},
                      ByteCase{"below the horizon", 90, -12.5L, false, 0, 64},
                      ByteCase{"one step of elevation", 0, 1, false, 1, 0},
                      ByteCase{"full circle wraps to 0", 360, 10, false, 14, 0},
                      ByteCase{"just short of north", 359.9L, 0, false, 0, 255},
                      ByteCase{"south scale: north", 0, 0, true, 0, 128},
                      ByteCase{"south scale: south", 180, 0, true, 0, 0},
                      ByteCase{"south scale: west", 270, 0, true, 0, 64},
                      ByteCase{"south scale: east", 90, 0, true, 0, 192}));

// One bit as its three writes: the data value, then the same value with 0xAA added, then the data
// value again.
std::vector<std::uint8_t> Bit(bool one) {
  return one ? std::vector<std::uint8_t>{0x55, 0xFF, 0x55}
             : std::vector<std::uint8_t>{0x00, 0xAA, 0x00};
}

TEST(PortProtocol, ElevationOneAzimuthZeroIsSevenZerosAOneAndEightZeros) {
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 7; ++i) {
    auto bit = Bit(false);
    expected.insert(expected.end(), bit.begin(), bit.end());
  }
  auto one = Bit(true);
  expected.insert(expected.end(), one.begin(), one.end());
  for (int i = 0; i < 8; ++i) {
    auto bit = Bit(false);
    expected.insert(expected.end(), bit.begin(), bit.end());
  }
  // Elevation 1 degree gives byte 1 and azimuth 0 gives byte 0. The elevation byte goes first, so
  // 16 bits make 48 writes.
  const PortWriteSequence writes = PortWrites(0, 1, false);
  EXPECT_EQ(std::vector<std::uint8_t>(writes.begin(), writes.end()), expected);
}

TEST(PortProtocol, ElevationByteGoesFirstMostSignificantBitFirst) {
  // Elevation 64 (45 degrees) = 01000000, azimuth 1 (1.5 degrees) = 00000001.
  const PortWriteSequence writes = PortWrites(1.5L, 45, false);
  std::vector<int> bits;
  for (std::size_t i = 0; i < writes.size(); i += 3) {
    // Data lines hold the bit, the clock rises and falls again around it.
    ASSERT_EQ(writes[i], writes[i + 2]);
    ASSERT_EQ(writes[i + 1], writes[i] | 0xAA);
    bits.push_back(writes[i] == 0x55 ? 1 : 0);
  }
  const std::vector<int> expected{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(bits, expected);
}

struct NetworkCase {
  const char* what;
  Real azimuth, elevation;
  bool south;
  Real sentAzimuth, sentElevation;
};

// Elevation is held to 0..90 and azimuth wrapped into 0..360, so 360 becomes 0 and -30 becomes
// 330. The south scale turns the azimuth by 180 degrees.
TEST(NetworkDirection, HeldToTheServersRanges) {
  const NetworkCase cases[] = {
      {"below the horizon", 10, -3, false, 10, 0},
      {"above the zenith after an offset", 350, 95, false, 350, 90},
      {"full circle", 360, 30, false, 0, 30},
      {"south scale: north", 0, 20, true, 180, 20},
      {"south scale: south", 180, 20, true, 0, 20},
      {"south scale: west", 270, 20, true, 90, 20},
      {"negative after an offset", -30, 5, false, 330, 5},
  };
  for (const auto& c : cases) {
    const NetworkDirection d = NetworkRotatorDirection(c.azimuth, c.elevation, c.south);
    EXPECT_NEAR(static_cast<double>(d.azimuth), static_cast<double>(c.sentAzimuth), 1e-9) << c.what;
    EXPECT_NEAR(static_cast<double>(d.elevation), static_cast<double>(c.sentElevation), 1e-9)
        << c.what;
  }
}

TEST(RotatorDevice, PortNameOrDeviceKey) {
  RotatorConfig config;
  // The default config names /dev/parport0 and port number 2 gives parport1, so port numbers count
  // from one. An explicit device path is used exactly as given.
  EXPECT_EQ(RotatorDevice(config), "/dev/parport0");
  config.portNumber = 2;
  EXPECT_EQ(RotatorDevice(config), "/dev/parport1");
  config.device = "/dev/Parport7";
  EXPECT_EQ(RotatorDevice(config), "/dev/Parport7");
}

TEST(DeliverScalePosition, PortFailureToldOnceUntilADirectionGoesOut) {
  HeadlessPlatform headless;
  Platform noPort = headless.platform();
  noPort.rotatorPort = nullptr;
  RotatorConfig config;
  const RotatorCommand position{0, 100, 10};

  // Without a port the first call reports why and the next call reports nothing. A delivered
  // position re-arms the report, so the later failure is told again, in its English wording now
  // that the second argument is true.
  RotatorDelivery d = DeliverScalePosition(config, false, noPort, position);
  EXPECT_FALSE(d.delivered);
  EXPECT_EQ(d.failure, "Rotor: kein Druckerport auf diesem System");
  d = DeliverScalePosition(config, false, noPort, position);
  EXPECT_FALSE(d.delivered);
  EXPECT_EQ(d.failure, "");

  d = DeliverScalePosition(config, true, headless.platform(), position);
  EXPECT_TRUE(d.delivered);
  EXPECT_EQ(d.failure, "");
  // One delivered position puts exactly kPortWritesPerPosition bytes on the port.
  EXPECT_EQ(headless.port.Bytes().size(), std::size_t{kPortWritesPerPosition});

  d = DeliverScalePosition(config, true, noPort, position);
  EXPECT_EQ(d.failure, "Rotator: no printer port on this system");
}

TEST(DeliverScalePosition, RotctldWithoutClientIsToldEveryTimeAndNothingGoesToThePort) {
  HeadlessPlatform headless;
  RotatorConfig config;
  config.rotctld = "127.0.0.1:4533";
  // With a rotctld address set, the network path is taken. The headless platform offers no client,
  // so every attempt reports the server as not available and the printer port receives nothing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const RotatorDelivery d = DeliverScalePosition(config, true, headless.platform(), {0, 100, 10});
    EXPECT_FALSE(d.delivered);
    EXPECT_EQ(d.failure, "rotctld 127.0.0.1:4533: not available") << attempt;
  }
  EXPECT_TRUE(headless.port.Bytes().empty());
}

}  // namespace
}  // namespace satwatch
