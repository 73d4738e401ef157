/*
 * Drives the store end to end in a headless game: a JSON catalogue is written to a temporary
 * folder, loaded into a StoreDatabase, handed to a StoreController in a small scene, and then
 * bought from, selected in and saved. Tests build their catalogue text with Product and Catalogue,
 * and those needing another than the default set it before Start, because the scene reads it while
 * booting. Calling Save and then Start plays a restart: the save file is closed and reopened, so
 * what a test sees afterwards came from disk. The last two tests leave the scene out and check the
 * loader alone, on faulty texts and on the catalogue in the source tree.
 */
#include "Core/Currencies/CurrenciesController.h"
#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Extra Components/Modules/Store/Scripts/StoreDatabase.h"
#include "Extra Components/Modules/Store/Scripts/TabData.h"
#include "Tests/Support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace Pomora::Store;

namespace
{

// The members in `extra` must begin with a comma, as they are put just before the closing brace.
// One that repeats an earlier member is meant to override it: Product("v", 0, 3, ...) names
// purchaseType twice, and the tests count on the later RewardedVideo being the one read.
std::string Product(const std::string& id, int tabId, int cost, const std::string& extra = "")
{
    return R"({"uniqueId": ")" + id + R"(", "id": 0, "tabId": )" + std::to_string(tabId) + R"(, "name": ")" +
           id + R"(", "prefab": "Skin_)" + id +
           R"(", "purchaseType": "InGameCurrency", "currency": "Coins", "cost": )" + std::to_string(cost) +
           extra + "}";
}

// `products` is a comma-separated list without brackets, and so is `tabs`. With `tabs` empty, the
// catalogue gets the single Environment tab below, so products then need tabId 0.
std::string Catalogue(const std::string& products, const std::string& tabs = "")
{
    std::string tab =
        R"({"uniqueId": "env", "name": "场景", "type": "Environment", "previewType": "Preview_2D",
        "backgroundColor": "#F6E7C8", "productBackgroundColor": "#FFF8EAFF"})";
    return R"({"coinsForAdsAmount": 30, "tabs": [)" + (tabs.empty() ? tab : tabs) + R"(], "products": [)" +
           products + "]}";
}

// Four products: a free first one, two priced in coins, a video product, and a placeholder.
const std::string FOUR =
    Catalogue(Product("a", 0, 0) + "," + Product("b", 0, 50) + "," + Product("c", 0, 80) + "," +
              Product("v", 0, 3, R"(, "purchaseType": "RewardedVideo")") + "," +
              Product("d", 0, 999, R"(, "isDummy": true)"));

class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Storage::SetFolder(folder.Path());
        // The lambda runs at Boot, not here, which is why it can pick up a catalogue that a test
        // assigns after SetUp. It captures the fixture, so it must not run once the fixture is
        // gone.
        Engine::SceneManager::RegisterScene("StoreOnly",
                                            [this](Engine::Scene& scene)
                                            {
                                                Engine::SceneObject& object = scene.CreateObject("Store");
                                                object.AddComponent<Core::CurrenciesController>();
                                                object.AddComponent<StoreController>().database =
                                                    std::make_shared<StoreDatabase>(Load(catalogue));
                                            });
    }
    // Also called by hand between the cases of the buying test, so it has to leave the fixture fit
    // for another Start. The listener goes because it captures `this`, and the saves are shut down
    // before the storage under them closes.
    void TearDown() override
    {
        StoreController::OnProductSelected.RemoveAll(this);
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
    }

    StoreDatabase Load(const std::string& text)
    {
        std::string error;
        auto loaded = TryLoad(text, error);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. A faulty text therefore marks the test failed and goes on with an empty
        // database.
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : StoreDatabase{};
    }
    std::optional<StoreDatabase> TryLoad(const std::string& text, std::string& error)
    {
        std::filesystem::path path = folder.Path() / "catalogue.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it. Each call overwrites the text of the one before.
        std::ofstream(path) << text;
        return StoreDatabase::Load(path.string(), Lookup(), error);
    }
    StoreDatabase::TemplateLookup Lookup()
    {
        return [this](std::string_view name) -> const Engine::ObjectTemplate*
        {
            // Names outside these patterns give null, which is how the "Tree" case gets its
            // missing template fault.
            if (!name.starts_with("Skin_") && !name.starts_with("Diorama/") && name != "StorePreviewStage")
                return nullptr;
            // Templates are made on first request and reused after that. Map nodes don't move when
            // others are added, so pointers handed out earlier stay valid as long as the fixture's
            // map does.
            auto [it, added] =
                templates.try_emplace(std::string(name), std::string(name), [](Engine::SceneObject&) {});
            return &it->second;
        };
    }

    // Starts the game (again): saves reopened from the file, store initialised.
    void Start()
    {
        // On a second Start in one test this closes what the first one opened, in the same order
        // as TearDown, so that Init reads the file again.
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
        Core::SaveController::Init(true, false, -1.0f);
        // A failure here returns from Start only; the test that called it still carries on.
        ASSERT_TRUE(host.Boot("StoreOnly"));
        host.Get<Core::CurrenciesController>()->Init();
        StoreController::Init();
        // Cleared after Init, because on a restart the old listener is still attached while the
        // store starts up. Removing it before adding the new one keeps each selection from being
        // recorded twice.
        selections.clear();
        StoreController::OnProductSelected.RemoveAll(this);
        StoreController::OnProductSelected.Add(this, [this](TabType, ProductData* product)
                                               { selections.push_back(product->UniqueId()); });
    }
    void Save()
    {
        host.Step();
        Core::SaveController::Save();
    }
    // Searches the tab at position 0 only and gives null for an unknown id. Start loads a new
    // database, so fetch the product again after a restart instead of keeping the pointer.
    ProductData* Get(const std::string& id)
    {
        for (ProductData* product : StoreController::GetProducts(StoreController::GetTab(0)))
            if (product->UniqueId() == id) return product;
        return nullptr;
    }
    std::string Selected()
    {
        return StoreController::GetSelectedProductData(TabType::Environment)->UniqueId();
    }

    // Declared before the host and so destroyed after it: the folder outlives the game that saves
    // into it.
    TempFolder folder;
    Engine::HeadlessHost host;
    std::string catalogue = FOUR;
    std::map<std::string, Engine::ObjectTemplate> templates;
    std::vector<std::string> selections;
};

TEST_F(StoreTest, FreshInstallUnlocksAndSelectsTheFirstProductWithoutWritingTheSelection)
{
    Start();
    EXPECT_EQ(Selected(), "a");
    EXPECT_TRUE(Get("a")->IsUnlocked());
    EXPECT_FALSE(Get("b")->IsUnlocked());
    EXPECT_FALSE(Get("v")->IsUnlocked());
    // The first product is selected by fallback, and the stored selection stays empty until
    // something is really selected.
    EXPECT_EQ(StoreController::Database()[TabType::Environment], "");
    EXPECT_EQ(StoreController::GetSelectedPrefab(TabType::Environment)->Name(), "Skin_a");
    EXPECT_EQ(StoreController::SelectedTabData(), &StoreController::GetTab(0));
    EXPECT_EQ(StoreController::CoinsForAdsAmount(), 30);
}

TEST_F(StoreTest, ASelectionAndPurchasesSurviveARestart)
{
    Start();
    Core::CurrenciesController::Set(Core::CurrencyType::Coins, 50);
    // The second argument also selects the product; the third, when true, gives it without
    // payment. Here 50 coins meet the price of 50 exactly and leave 0.
    ASSERT_TRUE(StoreController::BuyProduct(Get("b"), true, false));
    EXPECT_EQ(Core::CurrenciesController::Get(Core::CurrencyType::Coins), 0);
    EXPECT_EQ(selections, std::vector<std::string>{"b"});
    Save();

    Start();
    EXPECT_EQ(Selected(), "b");
    EXPECT_TRUE(Get("a")->IsUnlocked());
    EXPECT_TRUE(Get("b")->IsUnlocked());
    EXPECT_EQ(StoreController::Database()[TabType::Environment], "b");
    // The names the saves are kept under.
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleStringSave>("Store Type: Environment")->Value(),
              "b");
    EXPECT_TRUE(
        Core::SaveController::GetSaveObject<ProductData::StoreItemSave>("Store Product:b")->isUnlocked);
    EXPECT_FALSE(
        Core::SaveController::GetSaveObject<ProductData::StoreItemSave>("Store Product:c")->isUnlocked);
}

TEST_F(StoreTest, ASavedSelectionOfAProductThatIsGoneFallsBackToTheFirst)
{
    Start();
    // Ids are compared with case, so "B" doesn't match the product "b". Writing to the database
    // directly gets past the checks of SelectProduct.
    StoreController::Database().SetSelected(TabType::Environment, "B");
    Save();
    Start();
    EXPECT_EQ(Selected(), "a");
}

TEST_F(StoreTest, TwoTabsOfOneTypeUnlockByCatalogueOrderAndSelectByTabOrder)
{
    auto tab = [](const char* id)
    {
        return R"({"uniqueId": ")" + std::string(id) + R"(", "name": "x", "type": "Environment",
            "previewType": "Preview_2D", "backgroundColor": "#FFFFFF", "productBackgroundColor": "#FFFFFF"})";
    };
    // The second tab's product comes first in the catalogue.
    catalogue = Catalogue(Product("c", 1, 10) + "," + Product("a", 0, 10) + "," + Product("b", 0, 10) + "," +
                              Product("d", 1, 10),
                          tab("first") + "," + tab("second"));
    Start();
    ASSERT_EQ(StoreController::products.size(), 2u);
    // Groups stand in the order their tabs are first met among the products: "c" comes first and
    // belongs to tab 1, so tab 1 leads.
    EXPECT_EQ(StoreController::products[0].first, &StoreController::GetTab(1));
    std::vector<std::string> second;
    for (ProductData* product : StoreController::GetProducts(StoreController::GetTab(1)))
        second.push_back(product->UniqueId());
    EXPECT_EQ(second, (std::vector<std::string>{"c", "d"}));
    // The first tab met in the catalogue gives the free product, the first tab of the list the
    // selection.
    EXPECT_TRUE(StoreController::GetProducts(StoreController::GetTab(1))[0]->IsUnlocked());
    EXPECT_EQ(Selected(), "a");
    // "a" costs 10 and isn't the free product of its type, which is "c"; it is unlocked because it
    // is the selected one.
    EXPECT_TRUE(StoreController::GetProducts(StoreController::GetTab(0))[0]->IsUnlocked());
    EXPECT_FALSE(StoreController::GetProducts(StoreController::GetTab(0))[1]->IsUnlocked());
    EXPECT_FALSE(StoreController::GetProducts(StoreController::GetTab(1))[1]->IsUnlocked());

    // A saved selection in a later tab is found there, and unlocked.
    StoreController::Database().SetSelected(TabType::Environment, "d");
    Save();
    Start();
    EXPECT_EQ(Selected(), "d");
    EXPECT_TRUE(StoreController::GetProducts(StoreController::GetTab(1))[1]->IsUnlocked());
    EXPECT_EQ(StoreController::GetSelectedProductData(1)->UniqueId(), "d");
    // The selection belongs to the type, not the tab: tab 0 doesn't hold "d", yet answers with it
    // because both tabs are Environment.
    EXPECT_EQ(StoreController::GetSelectedPrefab(0)->Name(), "Skin_d");
}

TEST_F(StoreTest, BuyingChecksTheUnlockTheKindOfPriceAndTheBalance)
{
    struct Case
    {
        const char* product;
        int balance;
        bool select;
        bool bought;
        int balanceAfter;
        std::string selected;
    };
    const Case cases[] = {
        {"b", 50, true, true, 0, "b"},     // exactly the price
        {"b", 49, true, false, 49, "a"},   // one coin short
        {"c", 500, false, true, 420, "a"}, // bought, not selected
        {"v", 500, true, false, 500, "a"}, // a video product is not sold for coins
        {"a", 0, false, true, 0, "a"},     // already unlocked: selected again whatever `select` says
        {"d", 5000, true, false, 5000, "a"}, // a placeholder is never sold
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.product + std::string(" with ") + std::to_string(c.balance));
        // The file must be closed before it is deleted, and deleted so that every case begins as a
        // fresh install with only "a" unlocked. Removing a file that isn't there is no error.
        TearDown();
        std::filesystem::remove(Engine::Storage::File());
        Start();
        Core::CurrenciesController::Set(Core::CurrencyType::Coins, c.balance);
        EXPECT_EQ(StoreController::BuyProduct(Get(c.product), c.select, false), c.bought);
        // Success and being unlocked agree in every row, since the one product unlocked
        // beforehand, "a", also reports success.
        EXPECT_EQ(Get(c.product)->IsUnlocked(), c.bought);
        EXPECT_EQ(Core::CurrenciesController::Get(Core::CurrencyType::Coins), c.balanceAfter);
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(StoreTest, SelectingRefusesALockedProductAndRepeatsForTheSelectedOne)
{
    Start();
    EXPECT_FALSE(StoreController::SelectProduct(Get("b")));
    EXPECT_TRUE(StoreController::SelectProduct(Get("a")));
    EXPECT_TRUE(StoreController::SelectProduct(Get("a")));
    // Selecting the product already selected notifies listeners again, while the refused "b" left
    // no entry.
    EXPECT_EQ(selections, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(StoreController::Database()[TabType::Environment], "a");

    // A placeholder is refused even unlocked (as a stored video count can make it), and even free.
    Get("d")->SetIsUnlocked(true);
    EXPECT_FALSE(StoreController::SelectProduct(Get("d")));
    EXPECT_FALSE(StoreController::BuyProduct(Get("d"), true, true));
    EXPECT_EQ(Selected(), "a");
    EXPECT_EQ(selections.size(), 2u);
}

TEST_F(StoreTest, StartUpUnlocksFreeProductsAndVideoProductsWatchedEnough)
{
    catalogue =
        Catalogue(Product("a", 0, 10) + "," + Product("free", 0, 0, R"(, "purchaseType": "RewardedVideo")") +
                  "," + Product("v", 0, 2, R"(, "purchaseType": "RewardedVideo")"));
    Start();
    EXPECT_TRUE(Get("a")->IsUnlocked()); // the first product of the tab
    EXPECT_TRUE(Get("free")->IsUnlocked());
    EXPECT_FALSE(Get("v")->IsUnlocked());
    // The price of a video product is a number of videos: 2 watched meets the cost of 2, and the
    // next start-up turns that into an unlock.
    Get("v")->SetRewardedVideoWatchedAmount(2);
    Save();
    Start();
    EXPECT_TRUE(Get("v")->IsUnlocked());
}

TEST_F(StoreTest, RandomLockedProductsSkipPlaceholdersAndRunOut)
{
    Start();
    std::set<std::string> seen;
    // Three products can be drawn, so with even odds 40 draws miss one of them about three times
    // in ten million runs.
    for (int i = 0; i < 40; ++i)
        seen.insert(StoreController::GetRandomLockedProduct()->UniqueId());
    EXPECT_EQ(seen, (std::set<std::string>{"b", "c", "v"}));
    for (const char* id : {"b", "c", "v"})
        StoreController::BuyProduct(Get(id), false, true);
    // "d" is still locked at this point, but a placeholder doesn't count, so nothing is left to
    // draw.
    EXPECT_EQ(StoreController::GetRandomLockedProduct(), nullptr);
    EXPECT_EQ(StoreController::GetRandomProduct(TabType::Environment)->TabId(), 0);
}

TEST_F(StoreTest, AFaultyCatalogueIsRefusedNamingTheMember)
{
    // Each text is paired with a fragment of the expected message, which gives the path of the
    // faulty member. Only the fragment and the file name are matched, so the wording around them
    // may change.
    const std::pair<std::string, std::string> cases[] = {
        {"{", "not JSON"},
        {Catalogue(Product("a", 1, 0)), ".products[0].tabId: 1 is not a tab position"},
        {Catalogue(Product("a", 0, 0) + "," + Product("a", 0, 5)), ".products[1].uniqueId: \"a\" used twice"},
        {Catalogue(Product("a", 0, 0, R"(, "prefab": "Tree")")),
         ".products[0].prefab: no object template named"},
        {Catalogue(Product("a", 0, -1)), ".products[0].cost: not a whole number"},
        {Catalogue(Product("a", 0, 0, R"(, "purchaseType": "Gems")")),
         ".products[0].purchaseType: unknown value"},
        {Catalogue(""), ".tabs[0]: holds no product"},
        {Catalogue(Product("a", 0, 0), R"({"uniqueId": "env", "name": "x", "type": "Environment",
            "previewType": "Preview_2D", "backgroundColor": "red", "productBackgroundColor": "#FFFFFF"})"),
         ".tabs[0].backgroundColor: not a colour"},
        {R"({"coinsForAdsAmount": 30, "products": []})", ".tabs: missing"},
        // A fresh install would have no skin to show.
        {Catalogue(Product("d", 0, 0, R"(, "isDummy": true)")), ".tabs[0]: holds only placeholders"},
    };
    for (const auto& [text, fault] : cases)
    {
        SCOPED_TRACE(fault);
        std::string error;
        EXPECT_FALSE(TryLoad(text, error));
        EXPECT_NE(error.find("catalogue.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(fault), std::string::npos) << error;
    }
}

TEST_F(StoreTest, TheShippedCatalogueHoldsFivePricedSkinsAfterAFreeOneAndAPlaceholder)
{
    std::string error;
    auto shipped =
        StoreDatabase::Load(std::string(RAIL_SOURCE_DIR) + "/Content/Store/catalogue.json", Lookup(), error);
    ASSERT_TRUE(shipped) << error;
    ASSERT_EQ(shipped->tabs.size(), 1u);
    EXPECT_EQ(shipped->tabs[0].Type(), TabType::Environment);
    EXPECT_GT(shipped->coinsForAdsAmount, 0);
    const auto& products = shipped->products;
    ASSERT_GE(products.size(), 6u);
    EXPECT_EQ(products[0].Cost(), 0);
    int priced = 0, dummies = 0;
    // Starts at 1 because the free first product was checked above. A placeholder with a price
    // counts as a dummy and not as priced.
    for (std::size_t i = 1; i < products.size(); ++i)
    {
        dummies += products[i].IsDummy();
        priced += !products[i].IsDummy() && products[i].Cost() > 0 &&
                  products[i].PurchType() == ProductData::PurchaseType::InGameCurrency;
    }
    EXPECT_GE(priced, 4);
    EXPECT_EQ(dummies, 1);
}

} // namespace
