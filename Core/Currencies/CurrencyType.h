/*
 * Defines the currency ids, the list that sizes and fills the ledger, and the names used in save
 * keys.
 */
#pragma once

#include <array>
#include <string_view>

namespace Core
{

enum class CurrencyType
{
    Coins = 0
};

inline constexpr std::array<CurrencyType, 1> AllCurrencyTypes{CurrencyType::Coins};

constexpr std::string_view CurrencyName(CurrencyType type)
{
    switch (type)
    {
    case CurrencyType::Coins:
        return "Coins";
    }
    return "Unknown";
}

} // namespace Core
