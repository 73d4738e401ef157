/*
 * Keeps one table from sound name to the function that synthesises it and the clip made so far.
 * Find fills in a clip the first time its name is asked for and hands out the same shared pointer
 * from then on; Settings and Names both draw on that table.
 */
#include "Scenes/Sounds/Sounds.h"

#include "Scenes/Sounds/Clips.h"

#include <map>
#include <string>

namespace Scenes::Sounds
{
namespace
{
using Maker = Engine::AudioClip (*)(std::string);

struct Entry
{
    Maker make;
    Engine::AudioClipPtr clip;
};

std::map<std::string_view, Entry>& Table()
{
    static std::map<std::string_view, Entry> table{{Swipe, {MakeSwipe}},
                                                   {CartMovement, {MakeCartRumble}},
                                                   {Cheer, {MakeCheer}},
                                                   {CoinCollect, {MakeCoinCollect}},
                                                   {ButtonClick, {MakeButtonClick}}};
    return table;
}
} // namespace

const std::vector<std::string_view>& Names()
{
    static const std::vector<std::string_view> names = []
    {
        // Filled in map order, so alphabetically: ButtonClick, CartMovement, Cheer, CoinCollect,
        // Swipe.
        std::vector<std::string_view> keys;
        for (const auto& [name, entry] : Table())
            keys.push_back(name);
        return keys;
    }();
    return names;
}

Engine::AudioClipPtr Find(std::string_view name)
{
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    Entry& entry = it->second;
    // The entry is a reference into the table, so the new clip is kept there; with a copy, each
    // call would synthesise it again.
    if (!entry.clip) entry.clip = std::make_shared<const Engine::AudioClip>(entry.make(std::string(name)));
    return entry.clip;
}

Core::AudioSettings Settings()
{
    Core::AudioSettings settings;
    settings.swipeClip = Find(Swipe);
    settings.cartMovementClip = Find(CartMovement);
    settings.buttonSound = Find(ButtonClick);
    return settings;
}

} // namespace Scenes::Sounds
