#include "Engine/Storage/PersistentStorage.h"

#include "Engine/Storage/Storage.h"

namespace Engine
{
namespace
{
Database& Keys()
{
    Database& database = Storage::Database();
    database.Execute(
        "CREATE TABLE IF NOT EXISTS persistent_keys (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    return database;
}
} // namespace

bool PersistentStorage::HasKey(std::string_view key)
{
    return Keys().Prepare("SELECT 1 FROM persistent_keys WHERE key = ?").Bind(1, key).Step();
}

std::string PersistentStorage::GetString(std::string_view key, std::string_view fallback)
{
    Statement query = Keys().Prepare("SELECT value FROM persistent_keys WHERE key = ?");
    if (query.Bind(1, key).Step()) return query.ColumnText(0);
    return std::string(fallback);
}

void PersistentStorage::SetString(std::string_view key, std::string_view value)
{
    Keys()
        .Prepare("INSERT OR REPLACE INTO persistent_keys (key, value) VALUES (?, ?)")
        .Bind(1, key)
        .Bind(2, value)
        .Run();
}

void PersistentStorage::DeleteKey(std::string_view key)
{
    Keys().Prepare("DELETE FROM persistent_keys WHERE key = ?").Bind(1, key).Run();
}

} // namespace Engine
