/*
 * Reads and writes text settings by key, one prepared statement per call. Each call fetches the
 * database again through Keys(), so the table exists even after the storage was closed or its
 * folder changed.
 */
#include "Engine/Storage/PersistentStorage.h"

#include "Engine/Storage/Storage.h"

namespace Engine
{
namespace
{
Database& Keys()
{
    return Storage::Tables({"CREATE TABLE persistent_keys (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"});
}
} // namespace

bool PersistentStorage::HasKey(std::string_view key)
{
    return Keys().Prepare("SELECT 1 FROM persistent_keys WHERE key = ?").Bind(1, key).Step();
}

std::string PersistentStorage::GetString(std::string_view key, std::string_view fallback)
{
    Statement query = Keys().Prepare("SELECT value FROM persistent_keys WHERE key = ?");
    // A missing key and a failed query both end here as false, so either gives the fallback.
    if (query.Bind(1, key).Step()) return query.ColumnText(0);
    return std::string(fallback);
}

void PersistentStorage::SetString(std::string_view key, std::string_view value)
{
    Database& keys = Keys();
    // The key is the primary key, so a second write replaces the first row.
    if (!keys.Prepare("INSERT OR REPLACE INTO persistent_keys (key, value) VALUES (?, ?)")
             .Bind(1, key)
             .Bind(2, value)
             .Run())
        keys.ReportError("Cannot keep a setting");
}

void PersistentStorage::DeleteKey(std::string_view key)
{
    Database& keys = Keys();
    if (!keys.Prepare("DELETE FROM persistent_keys WHERE key = ?").Bind(1, key).Run())
        keys.ReportError("Cannot keep a setting");
}

} // namespace Engine
