#include "Engine/Storage/Storage.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace Engine
{
namespace
{
std::optional<std::filesystem::path> folderOverride;
std::unique_ptr<Engine::Database> database;

std::filesystem::path UserDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "rail-puzzle";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "rail-puzzle";
    return "saves";
}
} // namespace

void Storage::SetFolder(const std::filesystem::path& folder)
{
    Close();
    folderOverride = folder;
}

std::filesystem::path Storage::Folder()
{
    return folderOverride ? *folderOverride : UserDataFolder();
}

Engine::Database& Storage::Database()
{
    if (!database) database = Engine::Database::Open(File());
    return *database;
}

void Storage::Close()
{
    database.reset();
}

} // namespace Engine
