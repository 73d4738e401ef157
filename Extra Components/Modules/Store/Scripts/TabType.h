#pragma once

#include <array>
#include <string>

namespace Pomora::Store
{

enum class TabType
{
    Environment = 0
};

// Every tab type, in ascending order.
inline constexpr std::array<TabType, 1> ALL_TAB_TYPES = {TabType::Environment};

// The enumeration name, as used in the selection save's name.
std::string TabTypeName(TabType type);

} // namespace Pomora::Store
