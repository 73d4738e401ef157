#pragma once

#include "Engine/Storage/Database.h"

#include <filesystem>

namespace Engine
{

// The one database file that holds saves and persistent keys, opened on first use.
class Storage
{
public:
    static constexpr const char* FileName = "saves.db";

    // Tests and the phone host point this elsewhere; the open file is closed, the next use opens
    // the file in the new folder.
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path Folder();
    static std::filesystem::path File() { return Folder() / FileName; }

    static Engine::Database& Database();
    // Closes the file (its users keep nothing open across this).
    static void Close();
};

} // namespace Engine
