#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/MissingObjectError.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace Pomora::Orevane
{

LevelsDatabase* LevelsDatabase::instance = nullptr;

LevelsDatabase::~LevelsDatabase()
{
    if (instance == this) instance = nullptr;
}

void LevelsDatabase::Init()
{
    instance = this;
}

int LevelsDatabase::LevelsCount()
{
    if (!instance) throw MissingObjectError("LevelsDatabase: no database in use (Init was not called)");
    return static_cast<int>(instance->levels.size());
}

const Level& LevelsDatabase::GetLevel(int index)
{
    int count = LevelsCount();
    if (index < 0 || count == 0)
        throw std::out_of_range("LevelsDatabase: no level for index " + std::to_string(index) + " among " +
                                std::to_string(count));
    return instance->levels[static_cast<std::size_t>(index % count)];
}

std::vector<std::filesystem::path> LevelsDatabase::LevelFiles(const std::filesystem::path& databaseFile)
{
    const std::string name = databaseFile.string();
    std::ifstream in(databaseFile, std::ios::binary);
    if (!in) throw LevelFileError(name, "", "cannot be read");
    nlohmann::json list;
    try
    {
        list = nlohmann::json::parse(in);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw LevelFileError(name, "", std::string("not valid JSON (") + error.what() + ")");
    }
    if (!list.is_array()) throw LevelFileError(name, "", "expected a list of level files");

    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::string where = std::string("[").append(std::to_string(i)).append("]");
        if (!list[i].is_string()) throw LevelFileError(name, where, "expected a file name");
        std::optional<std::filesystem::path> file = EntryPath(databaseFile, list[i].get<std::string>());
        if (!file)
            throw LevelFileError(name, where,
                                 "\"" + list[i].get<std::string>() +
                                     "\" must name a file inside the database's folder");
        files.push_back(*file);
    }
    return files;
}

std::optional<std::filesystem::path> LevelsDatabase::EntryPath(const std::filesystem::path& listFile,
                                                               const std::string& entry)
{
    const std::filesystem::path relative = std::filesystem::path(entry).lexically_normal();
    if (relative.empty() || relative.has_root_path() || *relative.begin() == ".." || !relative.has_filename())
        return std::nullopt;
    return listFile.parent_path() / relative;
}

LevelsDatabase LevelsDatabase::Load(const std::filesystem::path& databaseFile)
{
    LevelsDatabase database;
    for (const std::filesystem::path& file : LevelFiles(databaseFile))
        database.levels.push_back(LevelFile::Read(file));
    return database;
}

} // namespace Pomora::Orevane
