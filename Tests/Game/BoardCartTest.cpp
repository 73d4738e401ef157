#include "Tests/Game/BoardFixture.h"

#include "Core/Pool/Pool.h"
#include "Engine/Animator.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PoolsHandler.h"
#include "Project Data/Game/Scripts/GamePlay/Game/GoldItemBehaviour.h"

#include <glm/geometric.hpp>

namespace Pomora::Orevane
{
namespace
{

using Points = std::vector<glm::vec3>;

class BoardCart : public BoardTest
{
protected:
    PlayerController& Cart() const { return *board.cart; }
    glm::vec3 Position() const { return Cart().Object().Position(); }

    Engine::SequenceHandle Ride(Points points)
    {
        return Cart().StartSequence(PlayerController::MoveSequence(std::move(points)));
    }
    Engine::SequenceHandle RideWithMines(Points before, Points after)
    {
        return Cart().StartSequence(
            PlayerController::MoveWithMinesSequence(std::move(before), std::move(after)));
    }
    // Seconds until the ride ends, to the frame.
    float Duration(const Engine::SequenceHandle& ride)
    {
        int frames = 0;
        while (ride.IsRunning() && frames < 2000)
        {
            host.Step();
            ++frames;
        }
        return frames * host.StepLength();
    }
    void Place(glm::vec3 at) { Cart().Object().SetPosition(at); }
    std::string Clip() const
    {
        const Engine::AnimationClip* clip = Cart().GetComponent<Engine::Animator>()->CurrentClip();
        return clip ? clip->Name() : "";
    }
};

TEST_F(BoardCart, RidesAtItsSpeedAndZeroLengthStepsCostNothing)
{
    const float frame = 1.0f / 60.0f;
    Place({0, 0, 0});
    // 3 + 4 units at 6 a second; the repeated points add nothing.
    auto ride = Ride({{0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 4}});
    host.StepSeconds(0.25f);
    EXPECT_NEAR(Position().x, 1.5f, 0.11f);
    EXPECT_NEAR(Duration(ride) + 0.25f, 7.0f / 6.0f, 2 * frame);
    EXPECT_EQ(Position(), glm::vec3(3, 0, 4));

    Cart().movementSpeed = 12.0f;
    ride = Ride({{3, 0, 0}, {3, 0, -3}});
    EXPECT_NEAR(Duration(ride), 7.0f / 12.0f, 2 * frame) << "twice the speed, half the time";
}

TEST_F(BoardCart, TheMineRideDivesInAndComesOutOfTheOtherEntrance)
{
    const float frame = 1.0f / 60.0f;
    Place({0, 0, 0});
    auto ride = RideWithMines({{1, 0, 0}, {2, 0, 0}}, {{5, 0, 5}, {5, 0, 6}});
    host.StepSeconds(0.1f);
    EXPECT_NE(Clip(), "EnterMine");
    host.StepSeconds(0.1f); // into the last segment, towards the entrance
    EXPECT_EQ(Clip(), "EnterMine");
    host.StepSeconds(0.3f);
    EXPECT_EQ(Position(), glm::vec3(2, 0, 0)) << "waiting inside the first entrance";
    host.StepSeconds(0.3f);
    EXPECT_EQ(Position(), glm::vec3(5, 0, 5)) << "out of the second one";
    EXPECT_EQ(Clip(), "ExitMine");
    // Two units of track, 0.4 s in the tunnel, 0.3 s at its mouth, one unit more.
    EXPECT_NEAR(Duration(ride) + 0.8f, 2.0f / 6 + 0.4f + 0.3f + 1.0f / 6, 2 * frame);
    EXPECT_EQ(Position(), glm::vec3(5, 0, 6));

    // The pauses stay as they are at any speed.
    Cart().movementSpeed = 12.0f;
    Place({0, 0, 0});
    ride = RideWithMines({{1, 0, 0}, {2, 0, 0}}, {{5, 0, 5}, {5, 0, 6}});
    EXPECT_NEAR(Duration(ride), 2.0f / 12 + 0.4f + 0.3f + 1.0f / 12, 2 * frame);
}

TEST_F(BoardCart, FacesWhereItGoesAndKeepsItsFacingWhenStill)
{
    Place({0, 0, 0});
    auto ride = Ride({{4, 0, 0}});
    Duration(ride);
    EXPECT_GT(glm::dot(Cart().Object().Forward(), glm::vec3(1, 0, 0)), 0.99f);

    ride = Ride({{4, 0, 0}, {4, 0, -4}});
    Duration(ride);
    EXPECT_GT(glm::dot(Cart().Object().Forward(), glm::vec3(0, 0, -1)), 0.99f);
    const glm::quat facing = Cart().Object().Rotation();
    host.StepSeconds(0.5f);
    EXPECT_EQ(Cart().Object().Rotation(), facing);
}

TEST_F(BoardCart, AGoldBarItPassesRidesOnWithIt)
{
    Place({0, 0, 0});
    GoldItemBehaviour& gold = PoolsHandler::GetGoldItem();
    gold.Object().SetPosition({2, 0, 0});
    auto ride = Ride({{6, 0, 0}});
    Duration(ride);
    EXPECT_EQ(gold.Object().Parent(), &Cart().Object());
    EXPECT_LT(glm::distance(gold.Object().Position(), Position()), 1.0f);

    // Emptying the pools frees it from the cart for the next board.
    PoolsHandler::ReturnToPoolEverything();
    EXPECT_NE(gold.Object().Parent(), &Cart().Object());
}

// A level rebuilt while the cart still rides the previous approach (a reload right after the
// start) must not leave the old ride moving the cart once the new one has arrived.
TEST_F(BoardCart, ANewApproachReplacesOneStillRunning)
{
    PlayerController::Initialize({{0, 0, -10}, {0, 0, 0}, {10, 0, 0}});
    host.StepSeconds(0.5f);
    PlayerController::Initialize({{5, 0, -3}, {5, 0, -1}});
    host.StepSeconds(4.0f);
    EXPECT_EQ(Position(), glm::vec3(5, 0, -1));
    EXPECT_FALSE(Cart().ApproachRide().IsRunning());
}

} // namespace
} // namespace Pomora::Orevane
