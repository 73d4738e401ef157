#pragma once

#include "Core/Currencies/Currency.h"
#include "Engine/Behaviour.h"

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Core
{

// A balance readout: the currency's icon and its formatted amount, kept up to date.
class CurrencyUIPanelSimple : public Engine::Behaviour
{
public:
    // Editor-set.
    CurrencyType currencyType = CurrencyType::Coins;
    Engine::UI::Text* text = nullptr;
    Engine::UI::Image* icon = nullptr;

    void Initialise();
    // A panel nobody initialises follows its currency from its first frame on.
    void Start() override;
    void OnDestroy() override;

private:
    void OnCurrencyChanged(Currency& currency, int difference);
    Currency* currency = nullptr;
};

} // namespace Core
