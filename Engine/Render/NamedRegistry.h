#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

// Process-wide assets by name (meshes, pictures). A name can be bound to a builder so the asset is
// made on first use only. T needs a `name` member.
template <typename T> class NamedRegistry
{
public:
    using Builder = std::function<T()>;

    // Replaces any asset of the same name; holders of the old one keep it.
    static std::shared_ptr<const T> Register(T asset)
    {
        auto shared = std::make_shared<const T>(std::move(asset));
        Entries()[shared->name] = Entry{shared, {}};
        return shared;
    }

    static void RegisterBuilder(std::string name, Builder builder)
    {
        Entries()[std::move(name)] = Entry{nullptr, std::move(builder)};
    }

    // The asset of that name, built now if only its builder is known; null if the name is unknown.
    static std::shared_ptr<const T> Find(std::string_view name)
    {
        auto it = Entries().find(name);
        if (it == Entries().end()) return nullptr;
        Entry& entry = it->second;
        if (!entry.asset && entry.builder)
        {
            T built = entry.builder();
            built.name = it->first;
            entry.asset = std::make_shared<const T>(std::move(built));
        }
        return entry.asset;
    }

    static bool Contains(std::string_view name) { return Entries().contains(name); }

private:
    struct Entry
    {
        std::shared_ptr<const T> asset;
        Builder builder;
    };

    static std::map<std::string, Entry, std::less<>>& Entries()
    {
        static std::map<std::string, Entry, std::less<>> entries;
        return entries;
    }
};

} // namespace Engine
