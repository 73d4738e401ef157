/*
 * Holds one Currency per type for the whole process and does the balance arithmetic on top of it.
 * Init loads the stored amounts first and then sets icons for the types listed in the component;
 * changes go through Set, which saves and notifies.
 */
#include "Core/Currencies/CurrenciesController.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace Core
{
namespace
{
using Ledger = std::array<std::unique_ptr<Currency>, AllCurrencyTypes.size()>;

Ledger MakeLedger()
{
    // The enum value is the slot index, so the values must run from 0 without gaps.
    Ledger ledger;
    for (CurrencyType type : AllCurrencyTypes)
        ledger[static_cast<std::size_t>(type)] = std::make_unique<Currency>(type);
    return ledger;
}

int Clamped(long long value)
{
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

void CurrenciesController::Init()
{
    for (CurrencyType type : AllCurrencyTypes)
        GetCurrency(type).Load();
    for (const CurrencyData& data : currencies)
        GetCurrency(data.type).SetIcon(data.icon);
}

Currency& CurrenciesController::GetCurrency(CurrencyType type)
{
    static Ledger ledger = MakeLedger();
    return *ledger.at(static_cast<std::size_t>(type));
}

void CurrenciesController::Add(CurrencyType type, int amount)
{
    // Summed in 64 bits, then clamped: 2147483647 plus 1 stays at 2147483647 instead of wrapping
    // to a negative balance.
    Set(type, Clamped(static_cast<long long>(Get(type)) + amount));
}

void CurrenciesController::Substract(CurrencyType type, int amount)
{
    Set(type, Clamped(static_cast<long long>(Get(type)) - amount));
}

} // namespace Core
