#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Pomora::Orevane
{

// A level file that cannot be handed to the game: names the file, the member (with the
// index of the first faulty element, e.g. "itemsShuffled[2][3]") and what is wrong. Outside
// text in it is cut short.
class LevelFileError : public std::runtime_error
{
public:
    LevelFileError(const std::string& file, const std::string& member, const std::string& detail);

    const std::string& File() const { return file; }
    const std::string& Member() const { return member; }
    const std::string& Detail() const { return detail; }

private:
    std::string file;
    std::string member;
    std::string detail;
};

// Reads and writes the JSON form of a level. Reading checks everything the game relies on
// without testing it, so a level that loads is safe to play.
class LevelFile
{
public:
    // No level comes near this; a larger file is refused before it is read.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    static Level Read(const std::filesystem::path& file);
    static Level Parse(std::string_view text, const std::string& fileName);
    static std::string Format(const Level& level);
    static void Write(const Level& level, const std::filesystem::path& file);
};

} // namespace Pomora::Orevane
