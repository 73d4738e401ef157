#pragma once

#include <string>
#include <string_view>

namespace Engine
{

// String keys and values that outlive the process, kept in the storage database; every write
// is committed at once.
class PersistentStorage
{
public:
    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
};

} // namespace Engine
