/*
 * Represents a store tab as a button with two masks, one for the selected state and one for the
 * rest. The page calls Init first, then SetSelectedStatus whenever the selection moves.
 */
#pragma once

#include "Engine/Behaviour.h"

#include <functional>

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Pomora::Store
{

class TabData;

// One tab button of the store page.
class UIStoreTab : public Engine::Behaviour
{
public:
    // Editor-set.
    Engine::UI::Button* button = nullptr;
    Engine::UI::Text* text = nullptr;
    Engine::UI::Image* enabledMask = nullptr;
    Engine::UI::Image* disabledMask = nullptr;
    Engine::UI::Image* backImage = nullptr;

    // May be empty; a click then does nothing.
    std::function<void(TabData&)> onTabSelected;

    TabData* Data() const { return data; }
    bool IsSelected() const { return isSelected; }

    void Init(TabData& data, std::function<void(TabData&)> onTabSelected);
    void SetSelectedStatus(bool isSelected);
    void OnButtonClick();

private:
    // Not owned, and null until Init. The page uses that to skip unassigned buttons.
    TabData* data = nullptr;
    bool isSelected = false;
};

} // namespace Pomora::Store
