/*
 * Tests the currency controller on top of the save store: changes and their events, amounts after
 * a restart, and the short text form. The fixture points the storage at a temporary folder, then
 * Start brings up saving and the controller. Teardown removes the listener, shuts saving down and
 * closes the storage, in that order. A test may close both and call Start again to stand for a new
 * launch.
 */
#include "Core/Currencies/CurrenciesController.h"
#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Scene.h"
#include "Engine/Storage/Storage.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{

using Core::CurrenciesController;
using Core::CurrencyType;

class Ledger : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Storage::SetFolder(folder.Path());
        Start();
    }
    void TearDown() override
    {
        // Listeners are registered under this fixture and refer to locals of a test that has
        // ended, so they must go before anything can raise another change.
        Core::CurrenciesController::GetCurrency(CurrencyType::Coins).OnCurrencyChanged.RemoveAll(this);
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
    }

    void Start()
    {
        // Saving has to be up before the controller, because the amounts live in save objects.
        Core::SaveController::Init(true, false, -1.0f);
        auto& controller = host.CurrentScene().CreateObject("ledger").AddComponent<CurrenciesController>();
        controller.currencies = {{CurrencyType::Coins, "coin"}};
        controller.Init();
    }

    TempFolder folder;
    Engine::HeadlessHost host;
};

TEST_F(Ledger, ChangesRaiseTheirDifference)
{
    std::vector<std::pair<CurrencyType, int>> events;
    CurrenciesController::GetCurrency(CurrencyType::Coins)
        .OnCurrencyChanged.Add(this, [&](Core::Currency& c, int difference)
                               { events.emplace_back(c.Type(), difference); });

    CurrenciesController::Add(CurrencyType::Coins, 5);
    CurrenciesController::Add(CurrencyType::Coins, 20);
    CurrenciesController::Substract(CurrencyType::Coins, 25);
    CurrenciesController::Set(CurrencyType::Coins, 7);
    CurrenciesController::Set(CurrencyType::Coins, 7);
    // Five calls raise four events. The amounts run 5, 25, 0, 7, 7, so the last Set has a
    // difference of 0 and stays silent.
    const std::vector<std::pair<CurrencyType, int>> expected = {{CurrencyType::Coins, 5},
                                                                {CurrencyType::Coins, 20},
                                                                {CurrencyType::Coins, -25},
                                                                {CurrencyType::Coins, 7}};
    EXPECT_EQ(events, expected) << "setting the same amount is no change";
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 7);
    EXPECT_TRUE(CurrenciesController::HasAmount(CurrencyType::Coins, 7));
    EXPECT_FALSE(CurrenciesController::HasAmount(CurrencyType::Coins, 8));
    EXPECT_EQ(CurrenciesController::GetCurrency(CurrencyType::Coins).Icon(), "coin");

    // One below the largest int, so adding 5 would overflow; the amount stops at the maximum
    // instead of wrapping to a negative one.
    CurrenciesController::Set(CurrencyType::Coins, std::numeric_limits<int>::max() - 1);
    CurrenciesController::Add(CurrencyType::Coins, 5);
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), std::numeric_limits<int>::max());
}

TEST_F(Ledger, AmountsSurviveARestart)
{
    CurrenciesController::Add(CurrencyType::Coins, 15);
    // One frame has to end for automatic saving to write the new amount.
    host.Step();
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
    Start();
    // The amount is a plain int save under this name, so changing the name would lose the coins
    // players already have.
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Currency:Coins")->Value(), 15);
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 15);
}

TEST_F(Ledger, FormattedAmounts)
{
    // Digits are cut and not rounded: 15999 is 15.999 thousand and shows as 15.9K, where rounding
    // would give 16K. A zero tenth is dropped, so 1000 is 1K, and the sign is kept.
    const std::pair<int, const char*> cases[] = {{0, "0"},        {999, "999"},     {1000, "1K"},
                                                 {1234, "1.2K"},  {15999, "15.9K"}, {999999, "999.9K"},
                                                 {3000000, "3M"}, {-1500, "-1.5K"}};
    for (auto [amount, text] : cases)
    {
        CurrenciesController::Set(CurrencyType::Coins, amount);
        EXPECT_EQ(CurrenciesController::GetCurrency(CurrencyType::Coins).AmountFormatted(), text) << amount;
    }
}

} // namespace
