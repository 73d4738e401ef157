#pragma once

#include "Engine/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

// Named colours, the storage behind materials and per-renderer overrides. A handful of
// entries at most, so a flat list beats a tree.
class ColorProperties
{
public:
    std::optional<Engine::Color> Find(std::string_view name) const
    {
        for (const auto& [key, value] : entries_)
            if (key == name) return value;
        return std::nullopt;
    }

    void Set(std::string_view name, const Engine::Color& value)
    {
        for (auto& [key, stored] : entries_)
            if (key == name)
            {
                stored = value;
                return;
            }
        entries_.emplace_back(std::string(name), value);
    }

    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    std::vector<std::pair<std::string, Engine::Color>> entries_;
};

} // namespace Engine
