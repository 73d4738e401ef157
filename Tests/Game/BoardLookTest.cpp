/*
 * Checks how the board looks after a load: the colours its materials pass through, and where the
 * camera stands. Both tests load small hand-written levels through `LevelController::Load`,
 * advance the headless host by fixed times, and compare the shared materials or the camera
 * position with values worked out beforehand. The clock moves only through the host's step calls,
 * so each expectation belongs to an exact moment after a load or after `HideAnimation`. The camera
 * test also depends on `levelIndex`, which decides between jumping and travelling.
 */
#include "Tests/Game/BoardFixture.h"

#include "Engine/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CameraController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/ColorsController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"

#include <glm/geometric.hpp>

namespace Pomora::Orevane
{
namespace
{

// Compares channel by channel with a slack of 0.02, about 5 steps out of 255, so a fade sampled a
// little off its exact midpoint still passes. `what` tells the many calls apart in a failure
// message.
void ExpectColor(const Engine::Color& got, const Engine::Color& want, const char* what)
{
    EXPECT_NEAR(got.r, want.r, 0.02f) << what;
    EXPECT_NEAR(got.g, want.g, 0.02f) << what;
    EXPECT_NEAR(got.b, want.b, 0.02f) << what;
    EXPECT_NEAR(got.a, want.a, 0.02f) << what;
}

class BoardLook : public BoardTest
{
protected:
    ColorsController& Colours() const { return *board.colours; }
    Engine::SceneObject& Camera() const { return board.camera->Object(); }
};

TEST_F(BoardLook, ANewBoardFadesInFromGroundAndTheHoleFadesOut)
{
    // The expected colours are read from the skin before the level loads, so they do not come from
    // the materials under test.
    const EnvironmentSkinBehavior& skin = *LevelController::EnvironmentSkin();
    const Engine::Color ground = skin.GroundColor(), path = skin.PathColor(), stat = skin.StaticColor();
    LevelController::Load(MakeLevel({"s r s", "r . r", "s r s"}, {1, 0}, {1, 2}));
    ExpectColor(Colours().groundMaterial->Color(), ground, "ground");
    ExpectColor(Colours().pathCellMaterial->Color(), ground, "path starts as ground");
    ExpectColor(Colours().staticCellMaterial->Color(), ground, "static starts as ground");
    ExpectColor(Colours().invisibleCellMaterial->Color(), ground.WithAlpha(1.0f), "hole starts opaque");
    EXPECT_TRUE(CellBehaviour::emptyCell->meshRenderer->Object().ActiveSelf());

    // The fade lasts 0.2 s: 0.1 s gives the midpoint, and the 0.15 s further down brings the total
    // to 0.25 s, past the end.
    host.StepSeconds(0.1f);
    ExpectColor(Colours().pathCellMaterial->Color(), Engine::Color::Lerp(ground, path, 0.5f), "path halfway");
    ExpectColor(Colours().invisibleCellMaterial->Color(), ground.WithAlpha(0.5f), "hole halfway");

    host.StepSeconds(0.15f);
    ExpectColor(Colours().pathCellMaterial->Color(), path, "path");
    ExpectColor(Colours().staticCellMaterial->Color(), stat, "static");
    ExpectColor(Colours().invisibleCellMaterial->Color(), ground.WithAlpha(0.0f), "hole gone");
    // Alpha 0 alone is not enough; the hole's mesh object must also be switched off once the fade
    // is over.
    EXPECT_FALSE(CellBehaviour::emptyCell->meshRenderer->Object().ActiveSelf()) << "hidden at the end";

    // At completion the tiles fade back to ground and the hole is drawn again.
    ColorsController::HideAnimation(0.3f);
    host.StepSeconds(0.35f);
    ExpectColor(Colours().pathCellMaterial->Color(), ground, "path back to ground");
    ExpectColor(Colours().staticCellMaterial->Color(), ground, "static back to ground");
    ExpectColor(Colours().invisibleCellMaterial->Color(), ground.WithAlpha(1.0f), "hole opaque");
}

TEST_F(BoardLook, TheCameraFramesTheBoardJumpingFirstAndTravellingLater)
{
    const Engine::Camera& camera = *Camera().GetComponent<Engine::Camera>();
    const Level wide = MakeLevel({"m m m m m", "m m . m m", "m m m m m"}, {0, 0}, {4, 2});
    LevelController::Load(wide);
    const glm::vec3 first = Camera().Position();

    // The view axis runs through the board's centre, and the whole width is on screen.
    const glm::vec3 centre(2, 0, 1);
    // The board is 5 by 3 with cells centred on whole coordinates, so x runs 0 to 4 and z 0 to 2,
    // which puts the middle at (2, 0, 1).
    const glm::vec3 toCentre = glm::normalize(centre - first);
    // Both vectors have length one, so the dot product is the cosine of the angle between them;
    // 0.9999 allows less than one degree.
    EXPECT_GT(glm::dot(Camera().Forward(), toCentre), 0.9999f);
    // Half a cell beyond the outer centres 0 and 4 lie the board's side edges, -0.5 and 4.5.
    for (float x : {-0.5f, 4.5f})
    {
        const glm::vec3 screen = camera.WorldToScreenPoint({x, 0, 1});
        EXPECT_GT(screen.x, 0.0f);
        EXPECT_LT(screen.x, static_cast<float>(Engine::Screen::Width()));
    }

    // The same size again: nothing to travel.
    levelIndex.SetValue(1);
    LevelController::Load(wide);
    host.Step();
    EXPECT_EQ(Camera().Position(), first);

    // A bigger board later on: the camera travels at 0.1 s a unit.
    const Level tall =
        MakeLevel({"m m m", "m m m", "m . m", "m m m", "m m m", "m m m", "m m m"}, {0, 0}, {2, 6});
    LevelController::Load(tall);
    host.Step();
    const glm::vec3 moving = Camera().Position();
    EXPECT_NE(moving, first);
    // At 0.1 s a unit, 2 s is enough for a path of up to 20 units, so the position read next is
    // the resting place.
    host.StepSeconds(2.0f);
    const glm::vec3 target = Camera().Position();
    const float travel = glm::distance(first, target) * 0.1f;
    EXPECT_GT(target.y, first.y) << "higher for the longer side";

    LevelController::Load(wide);
    host.StepSeconds(travel * 0.5f);
    const glm::vec3 halfway = Camera().Position();
    // Half the travel time must cover half the way; the slack of 0.15 units equals 0.015 s of
    // travel.
    EXPECT_NEAR(glm::distance(halfway, target), glm::distance(first, target) * 0.5f, 0.15f);
    host.StepSeconds(travel * 0.5f + 0.05f);
    EXPECT_NEAR(glm::distance(Camera().Position(), first), 0.0f, 1e-4f);

    // Back at the first level the camera jumps.
    levelIndex.SetValue(0);
    LevelController::Load(tall);
    // No step runs between the load and this check, so the camera must already be in place when
    // `Load` returns.
    EXPECT_NEAR(glm::distance(Camera().Position(), target), 0.0f, 1e-4f);
}

} // namespace
} // namespace Pomora::Orevane
