#pragma once

#include "Engine/Storage/Database.h"

#include <filesystem>
#include <string_view>

namespace Engine
{

// The one database file that holds saves and persistent keys, opened on first use. While it is
// open the game holds the folder's lock, which the system lets go however the game ends.
class Storage
{
public:
    static constexpr const char* FileName = "saves.db";
    static constexpr const char* LockName = "saves.lock";

    // Tests and the phone host point this elsewhere; the open file is closed, the next use opens
    // the file in the new folder.
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path Folder();
    static std::filesystem::path File() { return Folder() / FileName; }

    // Throws StorageInUseError when another game holds the folder, or another program the file.
    static Engine::Database& Database();
    // The database with the tables of `createStatements` laid out as they say: made when
    // missing; a file whose table of one of those names differs is moved aside for fresh saves.
    static Engine::Database& Tables(std::initializer_list<std::string_view> createStatements);
    // Closes the file (its users keep nothing open across this).
    static void Close();
};

} // namespace Engine
