/*
 * Turns a JSON list of level file names into loaded levels and serves them by index through one
 * shared instance. Load sends the list file through LevelFiles and ParseList, where EntryPathIn
 * must accept every entry before the first level is opened, then reads the files in list order.
 * Init puts the loaded object in use; LevelsCount and GetLevel depend on that call and throw
 * without it.
 */
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ContentJson.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/MissingObjectError.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <stdexcept>

namespace Pomora::Orevane
{

LevelsDatabase* LevelsDatabase::instance = nullptr;

LevelsDatabase::~LevelsDatabase()
{
    // Load's local object and moved-from databases are destroyed too, and they must not unregister
    // the one in use.
    if (instance == this) instance = nullptr;
}

void LevelsDatabase::Init()
{
    // This keeps a bare address, so call it once the object sits in its final place: a later move
    // does not carry the registration along.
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
    // An empty database has to be caught here, as the remainder taken below would divide by zero.
    if (index < 0 || count == 0)
        throw std::out_of_range("LevelsDatabase: no level for index " + std::to_string(index) + " among " +
                                std::to_string(count));
    // Indices past the end wrap round: with 5 levels, index 7 gives level 7 % 5 = 2. The reference
    // is into the shared vector and lasts only as long as its elements stay put.
    return instance->levels[static_cast<std::size_t>(index % count)];
}

std::vector<std::filesystem::path> LevelsDatabase::LevelFiles(const std::filesystem::path& databaseFile)
{
    return ParseList(ReadContentFile(databaseFile.string(), LevelFile::MAX_FILE_BYTES), databaseFile);
}

std::vector<std::filesystem::path> LevelsDatabase::ParseList(std::string_view text,
                                                             const std::filesystem::path& databaseFile)
{
    const std::string name = databaseFile.string();
    const nlohmann::json list = ParseContentJson(text, name);
    if (!list.is_array()) throw LevelFileError(name, "", "expected a list of level file names");
    if (list.empty()) throw LevelFileError(name, "", "lists no level");

    // Resolved once for the whole list. If it cannot be resolved, the first entry is already
    // refused, since no entry can be checked against it.
    const std::optional<std::filesystem::path> folder = RealFolder(databaseFile);
    const std::filesystem::path listed = databaseFile.parent_path();
    std::vector<std::filesystem::path> files;
    files.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::string where = std::string("[").append(std::to_string(i)).append("]");
        if (!list[i].is_string()) throw LevelFileError(name, where, "expected a level file name (a levels database lists level files)");
        std::optional<std::filesystem::path> file =
            folder ? EntryPathIn(listed, *folder, list[i].get<std::string>()) : std::nullopt;
        if (!file)
            throw LevelFileError(name, where,
                                 "\"" + Excerpt(list[i].get<std::string>()) +
                                     "\" must name a file inside the database's folder");
        files.push_back(std::move(*file));
    }
    return files;
}

std::optional<std::filesystem::path> LevelsDatabase::RealFolder(const std::filesystem::path& listFile)
{
    std::error_code error;
    // Made absolute first because a bare file name has an empty parent path, which would leave no
    // folder to resolve.
    std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(listFile, error).parent_path(), error);
    if (error) return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> LevelsDatabase::EntryPath(const std::filesystem::path& listFile,
                                                               const std::string& entry)
{
    const std::optional<std::filesystem::path> folder = RealFolder(listFile);
    return folder ? EntryPathIn(listFile.parent_path(), *folder, entry) : std::nullopt;
}

std::optional<std::filesystem::path> LevelsDatabase::EntryPathIn(const std::filesystem::path& listedFolder,
                                                                 const std::filesystem::path& realFolder,
                                                                 const std::string& entry)
{
    namespace fs = std::filesystem;
    // Normalising first leaves ".." only at the front, where one test finds it: "a/../b.json"
    // becomes "b.json" and passes, while "a/../../b.json" becomes "../b.json" and is refused.
    const fs::path relative = fs::path(entry).lexically_normal();
    if (entry.find('\0') != std::string::npos || relative.empty() || relative.has_root_path() ||
        *relative.begin() == ".." || !relative.has_filename())
        return std::nullopt;
    // The folder is resolved already: only a symbolic link among the entry's own parts can lead
    // out of it, and a part that does not exist leads nowhere.
    std::error_code error;
    fs::path resolved = realFolder;
    // Grows the path one part at a time, so "a/b.json" tests the folder "a" before the file in it.
    for (auto part = relative.begin(); part != relative.end(); ++part)
    {
        resolved /= *part;
        const fs::file_status status = fs::symlink_status(resolved, error);
        if (error || status.type() == fs::file_type::not_found)
        {
            error.clear();
            while (++part != relative.end())
                resolved /= *part;
            break;
        }
        if (status.type() == fs::file_type::symlink)
        {
            // The remaining parts are added before resolving, so links further down the entry are
            // followed in the same call and the walk can stop here.
            while (++part != relative.end())
                resolved /= *part;
            resolved = fs::weakly_canonical(resolved, error);
            // Both paths are resolved, so comparing their text is enough: /game/other/a.json seen
            // from /game/levels is ../other/a.json, which starts with ".." and is refused.
            const fs::path inside = resolved.lexically_relative(realFolder);
            if (error || inside.empty() || *inside.begin() == "..") return std::nullopt;
            break;
        }
    }
    // The result keeps the folder as the caller wrote it, not the resolved one, so a relative
    // database path gives relative level paths.
    return listedFolder / relative;
}

LevelsDatabase LevelsDatabase::Load(const std::filesystem::path& databaseFile)
{
    LevelsDatabase database;
    const std::vector<std::filesystem::path> files = LevelFiles(databaseFile);
    database.levels.reserve(files.size());
    // A file listed again is the same level: read once.
    std::unordered_map<std::string, std::size_t> read;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        try
        {
            // Each pass adds exactly one level, so a file's index is also its level's index. For
            // the list a, b, a the third pass finds index 0 and copies levels[0].
            const auto [earlier, first] = read.try_emplace(files[i].native(), i);
            database.levels.push_back(first ? LevelFile::Read(files[i]) : database.levels[earlier->second]);
        }
        catch (const LevelFileError& error)
        {
            // Which entry of the list led there, for a file missing or shadowed by another.
            throw LevelFileError(error.File(), error.Member(),
                                 error.Detail() + " (entry [" + std::to_string(i) + "] of " +
                                     Excerpt(databaseFile.filename().string()) + ")");
        }
    }
    return database;
}

} // namespace Pomora::Orevane
