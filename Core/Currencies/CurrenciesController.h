#pragma once

#include "Core/Currencies/Currency.h"
#include "Engine/Behaviour.h"

#include <string>
#include <vector>

namespace Core
{

// The currency ledger. The component carries the editor-set look of each currency; the
// amounts and their change events are process-wide, so they survive scene changes.
class CurrenciesController : public Engine::Behaviour
{
public:
    struct CurrencyData
    {
        CurrencyType type = CurrencyType::Coins;
        std::string icon;
    };

    std::vector<CurrencyData> currencies;

    // Loads every amount from the save store and applies the look.
    void Init();

    static Currency& GetCurrency(CurrencyType type);
    static int Get(CurrencyType type) { return GetCurrency(type).Amount(); }
    static void Set(CurrencyType type, int amount) { GetCurrency(type).SetAmount(amount); }
    static void Add(CurrencyType type, int amount);
    static void Substract(CurrencyType type, int amount);
    static bool HasAmount(CurrencyType type, int amount) { return Get(type) >= amount; }
};

} // namespace Core
