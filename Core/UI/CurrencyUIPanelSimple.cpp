/*
 * Shows a currency's formatted amount and refreshes it through the currency's change event, to
 * which it is subscribed from Initialise until OnDestroy.
 */
#include "Core/UI/CurrencyUIPanelSimple.h"

#include "Core/Currencies/CurrenciesController.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Core
{

void CurrencyUIPanelSimple::Initialise()
{
    // Lets Initialise run again, for instance after currencyType has changed, without staying
    // subscribed to the previous currency.
    if (currency) currency->OnCurrencyChanged.Remove(this, &CurrencyUIPanelSimple::OnCurrencyChanged);
    currency = &CurrenciesController::GetCurrency(currencyType);
    currency->OnCurrencyChanged.Add(this, &CurrencyUIPanelSimple::OnCurrencyChanged);
    text->SetText(currency->AmountFormatted());
    if (icon) icon->SetSprite(Engine::SpriteRegistry::Find(currency->Icon()));
}

void CurrencyUIPanelSimple::Start()
{
    // Skipped if Initialise has already run.
    if (!currency) Initialise();
}

void CurrencyUIPanelSimple::OnCurrencyChanged(Currency& changed, int)
{
    text->SetText(changed.AmountFormatted());
}

void CurrencyUIPanelSimple::OnDestroy()
{
    if (currency) currency->OnCurrencyChanged.Remove(this, &CurrencyUIPanelSimple::OnCurrencyChanged);
}

} // namespace Core
