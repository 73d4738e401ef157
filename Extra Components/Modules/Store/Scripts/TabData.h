/*
 * Holds what the store page needs to know about one tab: its names, its kind, how its products are
 * previewed and its two colours. StoreDatabase.cpp fills the public fields while reading the
 * catalogue, and UI code reads them through the accessors.
 */
#pragma once

#include "Engine/Color.h"
#include "Engine/ObjectTemplate.h"
#include "Extra Components/Modules/Store/Scripts/PreviewType.h"
#include "Extra Components/Modules/Store/Scripts/TabType.h"

#include <string>

namespace Pomora::Store
{

// One tab of the catalogue. A tab is identified by its position in the catalogue's tab list.
class TabData
{
public:
    std::string uniqueId;
    std::string name;
    TabType type = TabType::Environment;
    // Qualified because the PreviewType() accessor hides the enumeration's name inside the class.
    Store::PreviewType previewType = Store::PreviewType::Preview_2D;
    // Not owned. The catalogue reader insists on it for Preview_3D tabs; for 2D tabs it may be
    // null.
    const Engine::ObjectTemplate* previewPrefab = nullptr;
    Engine::Color backgroundColor;
    Engine::Color productBackgroundColor;

    const std::string& UniqueId() const { return uniqueId; }
    const std::string& Name() const { return name; }
    TabType Type() const { return type; }
    Store::PreviewType PreviewType() const { return previewType; }
    const Engine::ObjectTemplate* PreviewPrefab() const { return previewPrefab; }
    const Engine::Color& BackgroundColor() const { return backgroundColor; }
    const Engine::Color& ProductBackgroundColor() const { return productBackgroundColor; }
};

} // namespace Pomora::Store
