#pragma once

#include "Core/Save/SaveController.h"
#include "Core/UI/UIController.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/UI/UIComplete.h"
#include "Project Data/Game/Scripts/UI/UIGame.h"
#include "Project Data/Game/Scripts/UI/UILevelNumberText.h"
#include "Project Data/Game/Scripts/UI/UIMainMenu.h"
#include "Scenes/GameScene.h"
#include "Scripts/AdNetwork.h"
#include "Scripts/MyLodataData.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

// The game scene under the headless host, with its saves in a folder of the test's own.
class GameSceneTest : public ::testing::Test
{
protected:
    using GameController = Pomora::Orevane::GameController;
    using LevelController = Pomora::Orevane::LevelController;
    using CellBehaviour = Pomora::Orevane::CellBehaviour;

    void SetUp() override
    {
        Engine::Storage::SetFolder(folder.Path());
        AdNetwork::Instance().Reset();
        MyLodataData::MyAdsType.clear();
        MyLodataData::isLogin = false;
        MyLodataData::userName.clear();
        Engine::Audio::Headless()->ClearHistory();
    }
    void TearDown() override { Quit(); }

    // Starts the game as a fresh process would: saves read back from the file. The levels are
    // a fixed set of the tests' own, since the shipped set changes whenever levels are authored.
    void Start(Scenes::GameSceneSettings settings = Levels("three_levels.json"))
    {
        Quit();
        Scenes::RegisterGameScene(std::move(settings));
        ASSERT_TRUE(host.Boot("GameScene"));
        host.Step();
    }
    void Quit()
    {
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
    }
    static Scenes::GameSceneSettings Levels(const char* testDatabase)
    {
        return {std::filesystem::path(RAIL_SOURCE_DIR) / "Tests/Game/Levels" / testDatabase, {}, {}, true};
    }

    LevelController& Board() const { return *LevelController::instance; }
    static Pomora::UIGame& GamePage() { return *Core::UIController::GetPage<Pomora::UIGame>(); }
    static Pomora::UIMainMenu& Menu() { return *Core::UIController::GetPage<Pomora::UIMainMenu>(); }
    static Pomora::UIComplete& CompletePage() { return *Core::UIController::GetPage<Pomora::UIComplete>(); }
    static std::string Label() { return Pomora::UILevelNumberText::levelNumberText->GetText(); }
    static bool InGameButtonsShown()
    {
        return GamePage().reloadButton->Object().ActiveSelf() && GamePage().skipButton->Object().ActiveSelf();
    }
    static int Played(const std::string& clip) { return Engine::Audio::Headless()->CountPlayed(clip); }

    // A drag from the middle of the screen that the board reads as a swipe that way.
    void Swipe(glm::ivec2 direction)
    {
        glm::vec2 middle(270.0f, 480.0f);
        host.Drag(middle, middle + glm::vec2(direction) * 150.0f, 4);
    }
    // Presses a button where the player sees it.
    void Press(const Engine::UI::Button& button)
    {
        host.Click(Engine::UI::RectTransform::Ensure(button.Object()).WorldRect().Center());
        host.Step();
    }
    bool WaitForInput()
    {
        return host.StepUntil([this] { return Board().isTouchActive; }, 120);
    }
    // Until the level index has moved on to `index` (a completion takes a few seconds).
    bool WaitForLevel(int index)
    {
        return host.StepUntil([&] { return GameController::CurrentLevelIndex() == index; }, 1200);
    }

    TempFolder folder;
    Engine::HeadlessHost host;
};
