#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pomora::Orevane
{

// The levels in play order. The stored form is a JSON list of level file names, relative to
// the database file.
class LevelsDatabase
{
public:
    static LevelsDatabase* instance;

    std::vector<Level> levels;

    LevelsDatabase() = default;
    LevelsDatabase(const LevelsDatabase&) = delete;
    LevelsDatabase& operator=(const LevelsDatabase&) = delete;
    LevelsDatabase(LevelsDatabase&&) = default;
    LevelsDatabase& operator=(LevelsDatabase&&) = default;
    ~LevelsDatabase();

    void Init();
    static int LevelsCount();
    static const Level& GetLevel(int index);

    // The level files the database lists, resolved beside it. Entries that are absolute or
    // lead out of the database's folder (by "..", or by a symbolic link) are refused, and so is
    // a list of none.
    static std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& databaseFile);
    // The same, from the text of the database file.
    static std::vector<std::filesystem::path> ParseList(std::string_view text,
                                                        const std::filesystem::path& databaseFile);
    static LevelsDatabase Load(const std::filesystem::path& databaseFile);
    // An entry resolved beside the file that lists it; empty when it would lead outside.
    static std::optional<std::filesystem::path> EntryPath(const std::filesystem::path& listFile,
                                                          const std::string& entry);

private:
    // The folder of the list file with every symbolic link on its way resolved; none when it
    // cannot be told.
    static std::optional<std::filesystem::path> RealFolder(const std::filesystem::path& listFile);
    // EntryPath against the list's folder resolved once, for every entry of a long list.
    static std::optional<std::filesystem::path> EntryPathIn(const std::filesystem::path& listedFolder,
                                                            const std::filesystem::path& realFolder,
                                                            const std::string& entry);
};

} // namespace Pomora::Orevane
