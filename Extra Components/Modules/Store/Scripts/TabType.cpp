/*
 * Gives a tab type's name as text, or its number when no case matches.
 */
#include "Extra Components/Modules/Store/Scripts/TabType.h"

namespace Pomora::Store
{

std::string TabTypeName(TabType type)
{
    switch (type)
    {
    case TabType::Environment:
        return "Environment";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace Pomora::Store
