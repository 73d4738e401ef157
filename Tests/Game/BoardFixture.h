#pragma once

#include "Core/Save/SaveObject.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Scene.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Scenes/Board/Board.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Pomora::Orevane
{

using Boards::MakeLevel;

// The board alone in a headless scene: its pools, controller, cart, camera and colours, a
// skin of the shipped set and a level index of its own. There are no pages and no game
// controller, so a test makes the first tap through LevelController::OnTap.
class BoardTest : public ::testing::Test
{
protected:
    Core::SimpleIntSave levelIndex;
    Store::ProductData skinProduct;
    Engine::HeadlessHost host;
    Scenes::BoardRefs board;

    void SetUp() override
    {
        ASSERT_TRUE(Scenes::LoadSkinTemplates(std::string(RAIL_SOURCE_DIR) + "/Content/Store/skins.json"));
        skinProduct.prefab = Scenes::SkinTemplate("Skin_Meadow");
        ASSERT_NE(skinProduct.prefab, nullptr);
        Engine::Scene& scene = host.CurrentScene();
        scene.Build([&] { board = Scenes::BuildBoard(scene); });
        host.Step();
        GameController::levelIndexSave = &levelIndex;
        board.levelController->InitNewEnvironmentSkin(skinProduct);
    }

    void TearDown() override { GameController::levelIndexSave = nullptr; }

    LevelController& Controller() const { return *board.levelController; }
    CellBehaviour& Cell(int x, int z) const { return Controller().CellAt({x, z}); }

    // Loads the level, lets the board settle and makes the first tap.
    void Play(const Level& level)
    {
        LevelController::Load(level);
        host.StepSeconds(1.0f);
        LevelController::OnTap();
    }

    // The board as Boards::MakeLevel draws it, top row first.
    std::string Text() const
    {
        std::string text;
        const glm::ivec2 size = Controller().level.size;
        for (int z = size.y - 1; z >= 0; --z)
        {
            for (int x = 0; x < size.x; ++x)
            {
                const CellBehaviour& cell = Cell(x, z);
                const char* tokens[] = {".", "m", "r", "s"};
                const char* token = tokens[static_cast<int>(cell.Type())];
                if (cell.HasGoldBar()) token = cell.Type() == CellType::Static ? "G" : "g";
                if (cell.IsMine()) token = "x";
                text.append(x ? " " : "").append(token);
            }
            text.append(z ? "\n" : "");
        }
        return text;
    }

    // A drag across the middle of the screen, long enough to swipe.
    void Swipe(glm::ivec2 direction)
    {
        const glm::vec2 middle(270.0f, 480.0f);
        host.Drag(middle, middle + glm::vec2(direction) * 120.0f, 3);
    }
};

} // namespace Pomora::Orevane
