/*
 * Starts the game on saved level indexes, playable and not, and checks the level played, the label
 * and the log. Values are written with no game running, since a start is what reads and mends
 * them. Repairs counts the log lines that name the key since the last clear.
 */
#include "Engine/Log.h"
#include "Scripts/AdService.h"
#include "Tests/Game/GameSceneFixture.h"

#include <climits>

namespace
{

class SavedLevelIndex : public GameSceneTest
{
protected:
    // What an earlier run, or a hand on the file, left as the saved level index.
    void Stored(int index)
    {
        // The value goes in between two quits, so the next Start has to take it from the save.
        Quit();
        Core::SaveController::Init(true, false, -1.0f);
        Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(index);
        Quit();
    }
    static int Repairs()
    {
        int count = 0;
        for (const Engine::LogLine& line : Engine::Log::Lines())
            count += line.text.find("\"Level Number\"") != std::string::npos;
        return count;
    }
};

TEST_F(SavedLevelIndex, OneTheGameCannotPlayBecomesTheNearestItCanWithOneLine)
{
    struct Case
    {
        int stored, played;
    };
    const Case cases[] = {{-5, 0}, {INT_MIN, 0}, {INT_MAX, GameController::MAX_LEVEL_INDEX}, {7, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Stored(c.stored);
        Engine::Log::Clear();
        Start();
        EXPECT_EQ(GameController::CurrentLevelIndex(), c.played);
        EXPECT_EQ(Label(), "关卡 " + std::to_string(c.played + 1));
        EXPECT_EQ(Repairs(), c.stored == c.played ? 0 : 1);
        host.Step(3);
        // The log is not cleared here, so a second repair would bring the count to 2.
        Start();
        EXPECT_EQ(GameController::CurrentLevelIndex(), c.played) << "the repair is saved";
        EXPECT_EQ(Repairs(), c.stored == c.played ? 0 : 1);
    }
}

TEST_F(SavedLevelIndex, TheCounterStaysAtTheLargestInsteadOfOverflowing)
{
    Stored(GameController::MAX_LEVEL_INDEX);
    Start();
    Swipe({-1, 0});
    ASSERT_TRUE(WaitForInput());
    Press(*GamePage().skipButton);
    ASSERT_TRUE(AdNetwork::Instance().CompleteVideo());
    host.StepSeconds(2.1f);
    EXPECT_EQ(GameController::CurrentLevelIndex(), GameController::MAX_LEVEL_INDEX);
    // The label is the index plus one, so the largest index stops one below INT_MAX to leave room.
    EXPECT_EQ(Label(), "关卡 " + std::to_string(INT_MAX));
}

} // namespace
