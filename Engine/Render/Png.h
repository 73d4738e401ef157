#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine
{

// Writes RGBA8 pixels (rows from the top) as an opaque PNG: the alpha a blended frame leaves in
// its target means nothing on screen, so it is not kept. False when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

} // namespace Engine
