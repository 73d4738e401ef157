/*
 * Binds a tab button to one TabData and hands presses to the callback given to Init, leaving it to
 * the page to say which tab is selected.
 */
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreTab.h"

#include "Core/Localization/LocalizedText.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Extra Components/Modules/Store/Scripts/TabData.h"

namespace Pomora::Store
{

void UIStoreTab::Init(TabData& tabData, std::function<void(TabData&)> onSelected)
{
    data = &tabData;
    onTabSelected = std::move(onSelected);
    Core::LocalizedText::Show(*text, tabData.Name());
    backImage->SetColor(tabData.BackgroundColor());
}

void UIStoreTab::SetSelectedStatus(bool selected)
{
    isSelected = selected;
    enabledMask->Object().SetActive(selected);
    disabledMask->Object().SetActive(!selected);
    // The selected tab cannot be pressed again, which would only rebuild the content already
    // shown.
    button->SetInteractable(!selected);
}

void UIStoreTab::OnButtonClick()
{
    if (data && onTabSelected) onTabSelected(*data);
}

} // namespace Pomora::Store
