#pragma once
// The graphics surface as a PNG picture (8-bit indexed, the VGA palette), and
// back, for the map pictures of the command line, screenshots and the tests.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_surface.h"

namespace satwatch {

// The PNG file's bytes, or nullopt when the encoder fails.
std::optional<std::string> EncodePng(const GraphicsSurface& surface);
// The same for any picture of VGA colour indices, row by row.
std::optional<std::string> EncodeIndexedPng(const std::vector<std::uint8_t>& pixels, int width,
                                            int height);

// Writes the picture through a temporary file in the same directory and
// renames it over `path` only after a complete, checked write; false on any
// failure, in which case an existing file is untouched.
bool WritePng(const GraphicsSurface& surface, const std::filesystem::path& path);

// Reads a 640 x 480 PNG whose colours are all in the VGA palette (as WritePng
// makes them) into a surface; nullopt for anything else.
std::optional<GraphicsSurface> ReadPng(const std::filesystem::path& path);

}  // namespace satwatch
