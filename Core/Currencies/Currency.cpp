/*
 * Keeps a currency's amount in step with its save object and turns it into short text. SetAmount
 * writes the store first, then the cached amount, then raises the event; Load fills the cache
 * without raising it.
 */
#include "Core/Currencies/Currency.h"

#include "Core/Save/SaveController.h"

namespace Core
{
namespace
{
SimpleIntSave* Stored(CurrencyType type)
{
    return SaveController::GetSaveObject<SimpleIntSave>("Currency:" + std::string(CurrencyName(type)));
}
} // namespace

void Currency::SetAmount(int value)
{
    int difference = value - amount;
    // Fetched on every change, so a restarted store is never written through a stale object.
    Stored(type)->SetValue(value);
    // An unchanged amount has still been written to the store, but listeners hear nothing.
    if (difference == 0) return;
    amount = value;
    // Raised after the amount is updated, so listeners that read Amount see the new value.
    OnCurrencyChanged.Invoke(*this, difference);
}

void Currency::Load()
{
    amount = Stored(type)->Value();
}

std::string Currency::AmountFormatted() const
{
    static constexpr struct
    {
        long long unit;
        const char* suffix;
    } scales[] = {{1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
    // 64 bits, so that the lowest int can be negated and the multiplication by ten fits.
    long long value = amount;
    std::string sign = value < 0 ? "-" : "";
    if (value < 0) value = -value;
    for (const auto& scale : scales)
    {
        if (value < scale.unit) continue;
        // Integer division cuts: 15990 gives 159 tenths, shown as 15.9K, and 3000 gives 30, shown
        // as 3K.
        long long tenths = value * 10 / scale.unit;
        std::string text = sign + std::to_string(tenths / 10);
        if (tenths % 10 != 0) text.append(".").append(std::to_string(tenths % 10));
        return text + scale.suffix;
    }
    return sign + std::to_string(value);
}

} // namespace Core
