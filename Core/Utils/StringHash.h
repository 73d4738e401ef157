#pragma once

#include <cstdint>
#include <string_view>

namespace Core
{

// 32-bit FNV-1a of the UTF-8 bytes. The value is part of the save file (objects fetched by hash
// are stored under it), so it must never change.
constexpr int StringHash(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (char c : text)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

} // namespace Core
