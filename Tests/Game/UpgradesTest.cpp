/*
 * Runs the upgrades file from the source tree through a controller in a headless scene, and checks
 * that an upgrade's level, its stages and its save agree. The fixture points storage at a
 * temporary folder, opens the saves and loads the database. A test may then change the save or the
 * database before it calls Started, which boots the scene and returns the first upgrade of its
 * type. The last test needs no scene and feeds faulty JSON straight to the loader.
 */
#include "Core/Save/SaveController.h"
#include "Core/Utils/StringHash.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Extra Components/Modules/Upgrades/ExampleUpgrade.h"
#include "Extra Components/Modules/Upgrades/UpgradesController.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Pomora::Upgrades;

namespace
{

// The shipped example upgrade (three stages) under a controller, on saves of the test's own.
class UpgradesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is set before the saves are opened, so that they are read and written in the
        // temporary folder.
        Engine::Storage::SetFolder(folder.Path());
        Core::SaveController::Init(true);
        std::string error;
        auto loaded = UpgradesDatabase::Load(
            std::filesystem::path(RAIL_SOURCE_DIR) / "Content/Upgrades/upgrades.json", error);
        ASSERT_TRUE(loaded) << error;
        database = std::make_shared<UpgradesDatabase>(std::move(*loaded));
    }
    void TearDown() override
    {
        // Undoes the set-up in reverse: the scene with its controller first, then the saves, then
        // the storage under them.
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
    }
    ExampleUpgrade& Started()
    {
        // The builder reads the database when the scene boots, so an upgrade a test adds before
        // Started is part of what the controller gets. The returned reference points into the
        // database, not into the scene.
        Engine::SceneManager::RegisterScene(
            "Upgrades",
            [this](Engine::Scene& scene) {
                scene.CreateObject("Upgrades").AddComponent<UpgradesController>().upgradesDatabase = database;
            });
        EXPECT_TRUE(host.Boot("Upgrades"));
        host.Get<UpgradesController>()->Initialise();
        return *UpgradesController::GetUpgrade<ExampleUpgrade>(UpgradeType::Upgrade);
    }
    static UpgradeSavableObject& Saved()
    {
        return *Core::SaveController::GetSaveObject<UpgradeSavableObject>(
            Core::StringHash("upgrades:Upgrade"));
    }

    // Members are destroyed in reverse order, so the folder declared first outlives the database
    // and the host.
    TempFolder folder;
    std::shared_ptr<UpgradesDatabase> database;
    Engine::HeadlessHost host;
};

TEST_F(UpgradesTest, TheExampleClimbsItsThreeStagesAndStopsAtTheLast)
{
    ExampleUpgrade& upgrade = Started();
    int raised = 0;
    upgrade.OnUpgraded.Add(this, [&] { ++raised; });
    // Three stages mean levels 0 to 2. UpgradeStage and TestUpgrade each climb one level and raise
    // one notice, so both counters stand at 2 afterwards.
    ASSERT_EQ(upgrade.UpgradesCount(), 3);
    EXPECT_EQ(upgrade.UpgradeLevel(), 0);
    EXPECT_EQ(upgrade.GetCurrentStage().Value(), 1.0f);
    EXPECT_EQ(upgrade.GetNextStage()->Price(), 100);
    upgrade.UpgradeStage();
    upgrade.TestUpgrade();
    EXPECT_EQ(upgrade.UpgradeLevel(), 2);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Saved().UpgradeLevel(), 2) << "the level lives in the save named after the type";

    // Level 2 of 3 is the top.
    EXPECT_TRUE(upgrade.IsMaxedOut());
    EXPECT_EQ(upgrade.NextStage(), nullptr);
    EXPECT_EQ(upgrade.GetNextStage(), nullptr);
    upgrade.UpgradeStage();
    EXPECT_EQ(upgrade.UpgradeLevel(), 2);
    EXPECT_EQ(raised, 2) << "no stage to go to, no notice";

    // Stage indices run from 0 to 2. Index 3 is one past the end and gives -1 as a cost and null
    // as a stage or picture; -1 gives null as well.
    EXPECT_EQ(upgrade.GetUpgradeCost(2), 300);
    EXPECT_EQ(upgrade.GetUpgradeCost(3), -1);
    EXPECT_EQ(upgrade.GetPreviewImage(3), nullptr);
    EXPECT_EQ(upgrade.GetStage(3), nullptr);
    EXPECT_EQ(upgrade.GetStage(-1), nullptr);

    upgrade.ResetUpgrade();
    EXPECT_EQ(upgrade.UpgradeLevel(), 0);
    upgrade.TestMaxUpgrade();
    EXPECT_EQ(upgrade.UpgradeLevel(), 2);
    // The count was 2 before the reset; the reset and the climb to the top add two more between
    // them.
    EXPECT_EQ(raised, 4);
}

TEST_F(UpgradesTest, AStoredLevelBelowTheStagesHasNoNextStageBelowTheFirst)
{
    struct Case
    {
        int stored;
        int next; // the next stage's price, -1 for none
    };
    // The next stage is the stored level plus one: -5 gives -4 and -2 gives -1, neither of them a
    // stage, while -1 gives 0, the first stage, whose price is 0. That is why "none" is written as
    // -1 here.
    for (const Case c : {Case{-5, -1}, Case{-2, -1}, Case{-1, 0}})
    {
        SCOPED_TRACE(c.stored);
        Saved().SetUpgradeLevel(c.stored);
        ExampleUpgrade& upgrade = Started();
        const BaseUpgradeStage* next = upgrade.NextStage();
        EXPECT_EQ(next ? next->Price() : -1, c.next);
        EXPECT_EQ(upgrade.GetNextStage() ? upgrade.GetNextStage()->Price() : -1, c.next);
        // Drops the scene so that the next case can register and boot it again.
        Engine::SceneManager::Reset();
    }
}

TEST_F(UpgradesTest, AStoredLevelPastTheStagesComesBackToTheLastOnFirstUseAndSaysSo)
{
    Saved().SetUpgradeLevel(7);
    ExampleUpgrade& upgrade = Started();
    // The level has to be read before GetCurrentStage, since that call is what moves 7 back to 2
    // and writes the log line.
    EXPECT_EQ(upgrade.UpgradeLevel(), 7) << "only the typed stage lookup repairs it";
    EXPECT_EQ(upgrade.GetCurrentStage().Value(), 2.0f);
    EXPECT_EQ(upgrade.UpgradeLevel(), 2);
    EXPECT_TRUE(Engine::Log::Contains("[Perks]: Perk level is out of range!"));
}

TEST_F(UpgradesTest, ALaterUpgradeOfATypeKeepsItsSaveButTheFirstIsTheOneFound)
{
    auto second = std::make_shared<ExampleUpgrade>();
    second->upgradeType = UpgradeType::Upgrade;
    second->upgrades.resize(2);
    database->upgrades.push_back(second);
    ExampleUpgrade& first = Started();
    EXPECT_EQ(&first, database->upgrades[0].get());
    EXPECT_EQ(second->save, first.save);
    EXPECT_EQ(UpgradesController::ActiveUpgrades().size(), 2u);
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::None), nullptr);
    EXPECT_TRUE(Engine::Log::Contains("[Perks]: Upgrade with type None isn't registered!"));
}

TEST(UpgradesDatabaseTest, AFaultyFileNamesTheMemberAndIndex)
{
    TempFolder folder;
    const struct
    {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"upgrades": [{"type": "Perk", "stages": [{"price": 1, "value": 1}]}]})",
         ".upgrades[0].type: not None or Upgrade"},
        {R"({"upgrades": [{"type": "Upgrade", "stages": []}]})",
         ".upgrades[0].stages: not a list of at least one stage"},
        {R"({"upgrades": [{"type": "Upgrade", "stages": [{"price": -1, "value": 1}]}]})",
         ".upgrades[0].stages[0].price"},
        {R"({"upgrades": [{"type": "Upgrade", "stages": [{"price": 1}]}]})",
         ".upgrades[0].stages[0].value: missing"},
        {R"({"upgrades": 3})", ".upgrades: not a list"},
        {"{", "not JSON"},
    };
    for (const auto& c : cases)
    {
        const auto file = folder.Path() / "upgrades.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it. Each case overwrites the one before.
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(UpgradesDatabase::Load(file, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

} // namespace
