/*
 * Turns a position on the rotator's scale into what an output takes, and sends it.
 * DeliverScalePosition first holds the position within OutputRange. When config.rotctld is set, it
 * then passes the position to the rotctld client. Otherwise it encodes elevation and azimuth into
 * one byte each, spreads them into 48 data-register writes and writes them to the printer port,
 * opening the port on first use. Failures come back as English or German text. portFailureShown in
 * the config stops an unopenable port from being reported on every attempt, and any delivery
 * clears it.
 */
#include "rotator/rotator_output.h"

#include <algorithm>
#include <cmath>

#include "platform/rotator_port.h"
#include "platform/rotctld_client.h"

namespace satwatch {
namespace {

// Kept just under 90 so that the top elevation on the port maps to byte 127 and not 128:
// 89.999/180*256 = 127.99, truncated to 127, while 90 would give exactly 128.
constexpr Real kHighestElevationOnPort = 89.999L;
// The elevation byte's top: 255 steps of 180/256 degrees.
constexpr Real kHighestElevationOverTheTop = 179.999L;

// The low 8 bits of trunc(value), for any finite value.
std::uint8_t LowByteOfTruncated(Real value) {
  Real whole = std::trunc(value);
  // An infinite or NaN value gives byte 0.
  if (!std::isfinite(whole)) return 0;
  // fmod keeps the sign of its first argument, so -1 stays -1 and is moved to 255, while 300
  // becomes 44.
  whole = std::fmod(whole, 256.0L);
  if (whole < 0) whole += 256;
  return static_cast<std::uint8_t>(whole);
}

// Exactly 180 becomes 360, which AzimuthByte then wraps to byte 0; 0 becomes 180.
Real TurnedForSouth(Real azimuth, bool south) {
  if (!south) return azimuth;
  return azimuth > 180 ? azimuth - 180 : azimuth + 180;
}

std::string NetworkFailureText(bool english, const RotctldResult& result) {
  switch (result.failure) {
    case RotctldFailure::kNone:
      return {};
    case RotctldFailure::kBadAddress:
      return english ? "unknown host" : "Rechner unbekannt";
    case RotctldFailure::kUnreachable:
      return (english ? "no connection (" : "keine Verbindung (") + result.detail + ")";
    case RotctldFailure::kTimeout:
      return english ? "no answer" : "keine Antwort";
    case RotctldFailure::kClosed:
      return english ? "connection lost" : "Verbindung verloren";
    case RotctldFailure::kRefused:
      return (english ? "position refused (" : "Position abgelehnt (") + result.detail + ")";
    case RotctldFailure::kMalformed:
      return english ? "unexpected answer" : "unerwartete Antwort";
  }
  return {};
}

}  // namespace

std::uint8_t ElevationByte(Real elevation, Real highest) {
  // The cap keeps the byte at most 255 (179.999/180*256 = 255.99). Example: 45 degrees gives
  // 45/180*256 = 64.
  highest = std::fmin(highest, kHighestElevationOverTheTop);
  if (!std::isfinite(elevation) || elevation < 0) elevation = 0;
  if (elevation > highest) elevation = highest;
  return LowByteOfTruncated(elevation / 180 * 256);
}

std::uint8_t AzimuthByte(Real azimuth, bool south) {
  // Example: azimuth 90 gives 90/360*256 = 64; with SOUTH it is turned to 270 and gives 192.
  return LowByteOfTruncated(TurnedForSouth(azimuth, south) / 360 * 256);
}

namespace {

PortWriteSequence BytesOnTheLines(std::uint8_t elevationByte, std::uint8_t azimuthByte) {
  PortWriteSequence writes{};
  const std::uint8_t bytes[2] = {elevationByte, azimuthByte};
  std::size_t next = 0;
  for (const std::uint8_t byte : bytes) {
    for (int bit = 7; bit >= 0; --bit) {
      // For each bit the three writes are: data, the same with 0xAA added to raise the clock
      // lines, and data again. 16 bits times 3 writes fill the 48 entries exactly.
      const std::uint8_t data = ((byte >> bit) & 1) ? 0x55 : 0x00;
      writes[next++] = data;
      writes[next++] = data | 0xAA;
      writes[next++] = data;
    }
  }
  return writes;
}

// A delivered direction: the port's open failure may be told again.
RotatorDelivery Delivered(RotatorConfig& config) {
  config.portFailureShown = false;
  return {true, {}};
}

// Opens the port on first use and writes the sequence; a port that cannot be
// opened is reported once.
RotatorDelivery WritePort(RotatorConfig& config, bool english, RotatorPort* port,
                          const PortWriteSequence& writes) {
  std::string message;
  if (!port) {
    message = english ? "Rotator: no printer port on this system"
                      : "Rotor: kein Druckerport auf diesem System";
  } else if (!port->IsOpen()) {
    const std::string device = RotatorDevice(config);
    std::string reason;
    if (!port->Open(device, reason))
      message = (english ? "Rotator port " : "Rotorport ") + device +
                (reason.empty() ? std::string() : ": " + reason);
  }
  if (!message.empty()) {
    // Tracking goes on without the port; saying it once is enough.
    if (config.portFailureShown) return {};
    config.portFailureShown = true;
    return {false, message};
  }
  // The port is open here, either from before or because Open just succeeded.
  for (const std::uint8_t byte : writes) port->WriteData(byte);
  return Delivered(config);
}

// Sends a direction already turned for the scale to the rotctld server.
RotatorDelivery SendToServer(RotatorConfig& config, bool english, RotctldClient* client,
                             Real azimuth, Real elevation) {
  const std::string label = "rotctld " + config.rotctld + ": ";
  const auto address = ParseRotctldAddress(config.rotctld);
  // A missing client or an address ParseRotctldAddress rejects is returned as a failure on every
  // attempt; no flag limits it to once as for the port.
  if (!client || !address)
    return {false, label + (english ? "not available" : "nicht verf\x81gbar")};
  const RotctldResult result =
      client->SetPosition(*address, static_cast<double>(azimuth), static_cast<double>(elevation));
  if (!result.Ok()) return {false, label + NetworkFailureText(english, result)};
  return Delivered(config);
}

}  // namespace

PortWriteSequence PortWrites(Real azimuth, Real elevation, bool south) {
  return BytesOnTheLines(ElevationByte(elevation), AzimuthByte(azimuth, south));
}

NetworkDirection NetworkRotatorDirection(Real azimuth, Real elevation, bool south) {
  NetworkDirection direction;
  // The turn for SOUTH comes before wrapping, so -90 becomes 270 and 360 becomes 0. A NaN azimuth
  // stays NaN through fmod and is replaced by 0.
  Real a = std::fmod(TurnedForSouth(azimuth, south), 360.0L);
  if (a < 0) a += 360;
  direction.azimuth = std::isfinite(a) ? a : 0;
  direction.elevation = std::isfinite(elevation) ? std::clamp<Real>(elevation, 0, 90) : 0;
  return direction;
}

std::string RotatorDevice(const RotatorConfig& config) {
  if (!config.device.empty()) return config.device;
  return config.portNumber == 2 ? "/dev/parport1" : "/dev/parport0";
}

RotatorRange OutputRange(const RotatorConfig& config) {
  RotatorRange range;
  range.azimuthMin = config.azimuthMin;
  range.azimuthMax = config.azimuthMax;
  range.elevationMax = config.elevationMax;
  // Without SPEED the path is chosen for a common rotator and the positions
  // are sent as they come, as they always were.
  range.speed = config.speed > 0 ? config.speed : kDefaultRotatorSpeed;
  range.limitCommands = config.speed > 0;
  // SOUTH is folded into the scale's zero, so positions on the scale need no further turning when
  // they are sent.
  range.azimuthZero = config.azimuthOffset + (config.south ? 180 : 0);
  range.elevationZero = config.elevationOffset;
  // Half the narrower beam, within reason, counts as on the satellite.
  range.tolerance = std::clamp<Real>(
      std::fmin(std::fabs(config.horizontal), std::fabs(config.vertical)) / 2, 1, 45);
  if (config.rotctld.empty()) {
    // The port's azimuth byte covers one turn, its elevation byte half of one.
    range.azimuthMin = std::fmax(range.azimuthMin, 0.0L);
    range.azimuthMax = std::fmin(range.azimuthMax, 360.0L);
    // A range emptied by the cut, such as AZMIN 400 with AZMAX 450 (now 400..360), falls back to
    // the full turn.
    if (range.azimuthMax <= range.azimuthMin) {
      range.azimuthMin = 0;
      range.azimuthMax = 360;
    }
    // ELMAX above 90 means the rotator goes over the top and is cut to 179.999; otherwise it is
    // cut to 89.999, so ELMAX 90 becomes 89.999.
    range.elevationMax =
        std::fmin(range.elevationMax,
                  range.elevationMax > 90 ? kHighestElevationOverTheTop : kHighestElevationOnPort);
  }
  return range;
}

RotatorDelivery DeliverScalePosition(RotatorConfig& config, bool english, Platform& platform,
                                     const RotatorCommand& position) {
  return DeliverScalePosition(config, english,
                              RotatorOutputs{platform.rotatorPort, platform.rotctld}, position);
}

RotatorDelivery DeliverScalePosition(RotatorConfig& config, bool english,
                                     const RotatorOutputs& outputs,
                                     const RotatorCommand& position) {
  const RotatorRange range = OutputRange(config);
  // Clamped again so the bytes or command stay within OutputRange even when the caller's position
  // lies outside it.
  const Real azimuth = std::clamp(position.azimuth, range.azimuthMin, range.azimuthMax);
  const Real elevation = std::clamp<Real>(position.elevation, 0, range.elevationMax);
  // A configured rotctld server replaces the port completely; the port is then never opened.
  if (!config.rotctld.empty())
    return SendToServer(config, english, outputs.rotctld, azimuth, elevation);
  // The south flag is false because azimuthZero in the range already carries the 180 degree turn.
  return WritePort(
      config, english, outputs.port,
      BytesOnTheLines(ElevationByte(elevation, range.elevationMax), AzimuthByte(azimuth, false)));
}

}  // namespace satwatch
