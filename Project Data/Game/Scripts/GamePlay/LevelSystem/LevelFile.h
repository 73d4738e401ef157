#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Pomora::Orevane
{

// A level file that cannot be handed to the game: names the file, the member (with the
// index of the first faulty element, e.g. "itemsShuffled[2][3]") and what is wrong.
class LevelFileError : public std::runtime_error
{
public:
    LevelFileError(const std::string& file, const std::string& member, const std::string& detail);

    const std::string& File() const { return file; }
    const std::string& Member() const { return member; }

private:
    std::string file;
    std::string member;
};

// Reads and writes the JSON form of a level. Reading checks everything the game relies on
// without testing it, so a level that loads is safe to play.
class LevelFile
{
public:
    static Level Read(const std::filesystem::path& file);
    static Level Parse(const std::string& text, const std::string& fileName);
    static std::string Format(const Level& level);
    static void Write(const Level& level, const std::filesystem::path& file);
};

} // namespace Pomora::Orevane
