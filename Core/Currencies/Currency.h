#pragma once

#include "Core/Currencies/CurrencyType.h"
#include "Engine/Event.h"

#include <string>

namespace Core
{

// One currency of the ledger. The amount lives in the save store, under "Currency:" + name.
class Currency
{
public:
    explicit Currency(CurrencyType type) : type(type) {}
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    CurrencyType Type() const { return type; }
    int Amount() const { return amount; }
    // Raises OnCurrencyChanged with the difference when the amount changes.
    void SetAmount(int value);
    // 950, 1.2K, 15.9K, 3M: one decimal, cut rather than rounded, so it never shows more than is there.
    std::string AmountFormatted() const;

    const std::string& Icon() const { return icon; }
    void SetIcon(std::string name) { icon = std::move(name); }

    // Reads the stored amount; 0 on a first run.
    void Load();

    Engine::Event<Currency&, int> OnCurrencyChanged;

private:
    CurrencyType type;
    int amount = 0;
    std::string icon;
};

} // namespace Core
