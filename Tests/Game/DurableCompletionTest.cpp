#include "Tests/Game/GameSceneFixture.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// What a game killed at some frame leaves: the save file and its write-ahead log as they stood
// between two frames (every write is one transaction at the end of a frame, so a kill at any
// moment leaves one of these).
struct Cut
{
    std::string file, log;
    bool operator<(const Cut& other) const { return std::tie(file, log) < std::tie(other.file, other.log); }
};

// What a restart on a cut finds.
struct Restart
{
    int index, coins;
    int indexAfterARestartMore; // what the restart itself wrote is kept
};

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DurableCompletion : public GameSceneTest
{
protected:
    Cut Take() const
    {
        return {Bytes(folder.Path() / Engine::Storage::FileName),
                Bytes(folder.Path() / (std::string(Engine::Storage::FileName) + "-wal"))};
    }

    // Steps `frames` frames (or until `done`, and a few frames more), cutting the saves after each.
    std::vector<Cut> CutEveryFrame(const std::function<bool()>& done, int frames)
    {
        std::vector<Cut> cuts{Take()};
        int after = -1;
        for (int frame = 0; frame < frames && after != 0; ++frame)
        {
            host.Step();
            cuts.push_back(Take());
            if (after > 0) --after;
            if (after < 0 && done()) after = 30;
        }
        return cuts;
    }

    // Starts a game on each distinct cut, in a folder of its own, as a fresh process would.
    std::map<Cut, Restart> RestartOn(const std::vector<Cut>& cuts)
    {
        Quit();
        std::map<Cut, Restart> found;
        const fs::path saves = folder.Path() / "restart";
        for (const Cut& cut : cuts)
        {
            if (found.count(cut)) continue;
            fs::remove_all(saves);
            fs::create_directories(saves);
            std::ofstream(saves / Engine::Storage::FileName, std::ios::binary) << cut.file;
            if (!cut.log.empty())
                std::ofstream(saves / (std::string(Engine::Storage::FileName) + "-wal"), std::ios::binary)
                    << cut.log;
            Engine::Storage::SetFolder(saves);
            Start();
            Restart restart{GameController::CurrentLevelIndex(), GameController::Coins(), -1};
            host.Step();
            Start();
            restart.indexAfterARestartMore = GameController::CurrentLevelIndex();
            Quit();
            found.emplace(cut, restart);
        }
        return found;
    }

    void SaveProgress(int index, int coins)
    {
        Quit();
        Core::SaveController::Init(true, false, -1.0f);
        Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(index);
        Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Currency:Coins")->SetValue(coins);
        Quit();
    }
};

// A kill at any frame of the completion finds, after a restart, either the level not yet
// paid (to be played again and paid then) or the next level with the coins paid once.
TEST_F(DurableCompletion, AKillAtAnyFrameOfTheCompletionPaysTheLevelOnce)
{
    SaveProgress(0, 40);
    Start();
    const int reward = LevelController::RewardPerLevel();
    ASSERT_GT(reward, 0);
    Swipe({1, 0}); // solves the first level
    bool paidBeforeTheMoveOn = false;
    const std::vector<Cut> cuts = CutEveryFrame(
        [&]
        {
            paidBeforeTheMoveOn |= GameController::Coins() == 40 + reward && GameController::CurrentLevelIndex() == 0;
            return GameController::CurrentLevelIndex() == 1;
        },
        1200);
    ASSERT_EQ(GameController::CurrentLevelIndex(), 1);
    ASSERT_EQ(GameController::Coins(), 40 + reward);
    ASSERT_TRUE(paidBeforeTheMoveOn) << "the coins land before the level moves on";

    const std::map<Cut, Restart> restarts = RestartOn(cuts);
    int paidFrames = 0;
    for (std::size_t frame = 0; frame < cuts.size(); ++frame)
    {
        SCOPED_TRACE("killed after frame " + std::to_string(frame) + " of " + std::to_string(cuts.size()));
        const Restart& restart = restarts.at(cuts[frame]);
        if (restart.coins == 40)
        {
            EXPECT_EQ(restart.index, 0) << "not paid yet: the level is played again";
            EXPECT_EQ(paidFrames, 0) << "once paid, always paid";
        }
        else
        {
            ++paidFrames;
            EXPECT_EQ(restart.coins, 40 + reward);
            EXPECT_EQ(restart.index, 1) << "paid: the game goes on from the next level";
        }
        EXPECT_EQ(restart.indexAfterARestartMore, restart.index);
    }
    EXPECT_GT(paidFrames, 30) << "the cuts reach past the move on";
}

// A skip pays nothing and moves the level on in the frame its reward arrives.
TEST_F(DurableCompletion, AKillAtAnyFrameOfASkipMovesOnAtMostOnce)
{
    SaveProgress(0, 40);
    Start();
    Swipe({-1, 0});
    ASSERT_TRUE(WaitForInput());
    Press(*GamePage().skipButton);
    ASSERT_EQ(AdNetwork::Instance().Video(), AdNetwork::VideoState::Playing);
    // The video plays to its end by itself.
    const std::vector<Cut> cuts = CutEveryFrame([] { return GameController::CurrentLevelIndex() == 1; }, 600);
    ASSERT_EQ(GameController::CurrentLevelIndex(), 1);

    const std::map<Cut, Restart> restarts = RestartOn(cuts);
    bool movedOn = false;
    for (std::size_t frame = 0; frame < cuts.size(); ++frame)
    {
        SCOPED_TRACE("killed after frame " + std::to_string(frame));
        const Restart& restart = restarts.at(cuts[frame]);
        EXPECT_EQ(restart.coins, 40);
        if (movedOn)
        {
            EXPECT_EQ(restart.index, 1);
        }
        EXPECT_TRUE(restart.index == 0 || restart.index == 1) << restart.index;
        movedOn |= restart.index == 1;
        EXPECT_EQ(restart.indexAfterARestartMore, restart.index);
    }
    EXPECT_TRUE(movedOn);
}

} // namespace
