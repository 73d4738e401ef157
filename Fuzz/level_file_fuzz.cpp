// Any bytes as a level file: read, checked, and, when they pass, written back and read again.
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using Pomora::Orevane::LevelFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try
    {
        const Pomora::Orevane::Level level = LevelFile::Parse(text, "fuzz.json");
        // What loads must hold what the game relies on, and survive a round trip.
        if (level.size.x < 1 || level.size.x > Pomora::Orevane::MAX_BOARD_SIDE ||
            level.itemsShuffled.size() != static_cast<std::size_t>(level.size.x))
            std::abort();
        LevelFile::Parse(LevelFile::Format(level), "again.json");
    }
    catch (const Pomora::Orevane::LevelFileError&)
    {
    }
    return 0;
}
