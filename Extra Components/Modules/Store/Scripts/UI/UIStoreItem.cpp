/*
 * Fills one product cell from its ProductData and turns presses into store actions. Init has to
 * come first, because the price, selection and press methods use the product pointer it stores
 * without checking it. Afterwards UpdatePriceText and SetSelectedStatus can be called again
 * whenever the balance or the selection changes. A press selects an unlocked product and starts
 * the purchase of a locked one.
 */
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItem.h"

#include "Core/Audio/AudioController.h"
#include "Core/Currencies/CurrenciesController.h"
#include "Core/Localization/LocalizedText.h"
#include "Engine/Render/Texture.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Extra Components/Modules/Store/Scripts/TabData.h"

namespace Pomora::Store
{

namespace
{
std::string VideoCount(const ProductData& product)
{
    // Progress towards the unlock: two videos watched of a cost of five reads "2/5".
    return std::to_string(product.RewardedVideoWatchedAmount()) + "/" + std::to_string(product.Cost());
}
} // namespace

void UIStoreItem::Init(ProductData& product, bool selected)
{
    data = &product;
    bounce.Init(Object());
    // A placeholder counts as neither locked nor open: it gets the locked sprite and a note, but
    // no price badge.
    const bool locked = !product.IsDummy() && !product.IsUnlocked();
    productImage->SetSprite(product.IsUnlocked() && !product.IsDummy() ? product.OpenedSprite()
                                                                       : product.LockedSprite());
    costOutline->Object().SetActive(locked);
    // A cell can be set up again while a note from its last product is still timed; that timer
    // would hide the note set next.
    noteTimer.Kill();
    ShowNote(product.IsDummy() ? comingSoonNote : "");
    if (locked)
    {
        if (product.PurchType() == ProductData::PurchaseType::RewardedVideo)
        {
            costBackground->SetColor(rewardedPurchaseTypeBackColor);
            currencyImage->SetSprite(Engine::SpriteRegistry::Find(adsIcon));
            costText->SetText(VideoCount(product));
        }
        else
        {
            costBackground->SetColor(inGamePurchaseTypeBackColor);
            currencyImage->SetSprite(Engine::SpriteRegistry::Find(
                Core::CurrenciesController::GetCurrency(product.Currency()).Icon()));
            costText->SetText(std::to_string(product.Cost()));
        }
        UpdatePriceText();
    }
    if (TabData* tab = StoreController::SelectedTabData())
        productMaskImage->SetColor(tab->ProductBackgroundColor());
    SetSelectedStatus(selected);
}

bool UIStoreItem::Affordable() const
{
    return Core::CurrenciesController::HasAmount(data->Currency(), data->Cost());
}

void UIStoreItem::UpdatePriceText()
{
    if (data->PurchType() == ProductData::PurchaseType::RewardedVideo)
    {
        // Videos take nothing from the balance, so this price never shows as out of reach.
        costText->SetColor(availableCostColor);
        costText->SetText(VideoCount(*data));
        return;
    }
    costText->SetColor(Affordable() ? availableCostColor : notAvailableCostColor);
}

void UIStoreItem::SetSelectedStatus(bool selected)
{
    isSelected = selected;
    selectionOutlineImage->Object().SetActive(selected);
    // With 300 coins, a locked product priced at 500 coins leaves the button off, while one paid
    // for with videos stays pressable.
    const bool reachable =
        data->IsUnlocked() || data->PurchType() == ProductData::PurchaseType::RewardedVideo || Affordable();
    button->SetInteractable(!data->IsDummy() && !selected && reachable);
}

void UIStoreItem::ShowNote(const std::string& note)
{
    if (!notePanel || !noteText) return;
    Core::LocalizedText::Show(*noteText, note);
    notePanel->SetActive(!note.empty());
}

void UIStoreItem::OnRefusedClicked()
{
    // Placeholders and products already owned are refused without a note; only a missing balance
    // is explained.
    const bool tooPoor = !data->IsDummy() && !data->IsUnlocked() &&
                         data->PurchType() == ProductData::PurchaseType::InGameCurrency && !Affordable();
    if (!tooPoor) return;
    bounce.Bounce();
    ShowNote(tooPoorNote);
    // A second refused press restarts the delay, so the earlier timer cannot cut the new note
    // short.
    noteTimer.Kill();
    noteTimer = Core::Tween::DelayedCall(tooPoorNoteSeconds, [this] { ShowNote(""); });
}

void UIStoreItem::OnButtonClicked()
{
    Core::AudioController::PlayOneShot(Core::AudioController::Settings().buttonSound, 1.0f, 1.0f);
    bounce.Bounce();
    if (data->IsUnlocked())
        StoreController::SelectProduct(data);
    else
        StoreController::BuyProduct(data, true, false);
}

} // namespace Pomora::Store
