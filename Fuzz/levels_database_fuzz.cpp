// Any bytes as a levels database: every entry it lets through stays inside its folder.
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using Pomora::Orevane::LevelsDatabase;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path database = "/nonexistent/levels/levels.json";
    try
    {
        for (const std::filesystem::path& file : LevelsDatabase::ParseList(text, database))
        {
            // The check works on the path text alone, so the folder need not exist;
            // lexically_normal first folds away inner ".." steps.
            const std::filesystem::path inside = file.lexically_normal().lexically_relative(database.parent_path());
            // An entry that resolves to "/nonexistent/other/a.json" becomes "../other/a.json" here
            // and aborts, while an empty result means no relative route exists.
            if (inside.empty() || *inside.begin() == "..") std::abort();
        }
    }
    catch (const Pomora::Orevane::LevelFileError&)
    {
    }
    return 0;
}
