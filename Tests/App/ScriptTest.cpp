/*
 * Checks the script language that drives the game, first as text and then in play. The parsing
 * tests compare the commands read from a script, or the message for its first bad line, for a
 * window of 540 by 960. The running tests feed parsed commands to a live game scene and look at
 * the exit code, the shots asked for and the two output streams. Script points count down from the
 * top left while the game counts up from the bottom, so expected heights are 960 minus the written
 * one.
 */
#include "App/Script.h"

#include "Core/UI/SettingsPanel.h"
#include "Tests/Game/GameSceneFixture.h"

#include <sstream>
#include <vector>

namespace
{

using App::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Leaves the parser's message in error when nothing is returned; the window size given here sets
// both the bounds and the flip of y.
std::optional<std::vector<ScriptCommand>> Parse(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    return App::ParseScript(in, {540, 960}, error);
}

TEST(ScriptParseTest, ReadsEveryCommandWithPointsFromTheTopLeftAndSkipsComments)
{
    std::string error;
    const auto commands = Parse("# a run\n"
                                "wait 30\n"
                                "\n"
                                "tap 10 20   # the corner\n"
                                "drag 270 480 420 480.5 4\n"
                                "key Escape\n"
                                "key q\n"
                                "key 7\n"
                                "shot out/store.png\n"
                                "quit\n"
                                "wheel 270 600 2.5\n",
                                error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 9u);
    const auto& c = *commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Tap);
    // The written height 20 becomes 960 - 20 = 940, and in the drag below 480.5 becomes 479.5.
    EXPECT_EQ(c[1].from, glm::vec2(10.0f, 940.0f));
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, Kind::Drag);
    EXPECT_EQ(c[2].from, glm::vec2(270.0f, 480.0f));
    EXPECT_EQ(c[2].to, glm::vec2(420.0f, 479.5f));
    EXPECT_EQ(c[2].frames, 4);
    EXPECT_EQ(c[3].key, Engine::Key::Escape);
    EXPECT_EQ(c[4].key, Engine::Key::Q);
    EXPECT_EQ(c[5].key, Engine::Key::Alpha7);
    EXPECT_EQ(c[6].kind, Kind::Shot);
    EXPECT_EQ(c[6].file, "out/store.png");
    EXPECT_EQ(c[7].kind, Kind::Quit);
    // Rolled towards the player: down the list, the engine's wheel down.
    EXPECT_EQ(c[8].kind, Kind::Wheel);
    EXPECT_EQ(c[8].from, glm::vec2(270.0f, 360.0f));
    EXPECT_EQ(c[8].to, glm::vec2(0.0f, -2.5f));
}

// Each script holds one fault, and nothing is returned even when the lines before it are good.
TEST(ScriptParseTest, RefusesTheFirstBadLineWithItsNumber)
{
    const struct
    {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 10\nwiat 10\n", "2: unknown command 'wiat'"},
        {"wait\n", "1: expected 'wait FRAMES'"},
        {"wait 0\n", "1: frames must be a whole number from 1"},
        {"wait 1.5\n", "1: frames must be a whole number"},
        {"wait 10 20\n", "1: expected 'wait FRAMES'"},
        {"# fine\ntap 10\n", "2: expected 'tap X Y'"},
        {"tap ten 20\n", "1: a point is two numbers, not 'ten 20'"},
        {"tap 541 20\n", "1: point 541 20 is outside the 540x960 window"},
        {"tap 10 -1\n", "1: point 10 -1 is outside"},
        {"drag 1 2 3 4\n", "1: expected 'drag X1 Y1 X2 Y2 FRAMES'"},
        {"drag 1 2 3 4 x\n", "1: frames must be"},
        {"key Esc\n", "1: unknown key 'Esc'"},
        {"wheel 270 600\n", "1: expected 'wheel X Y NOTCHES'"},
        {"wheel 270 600 lots\n", "1: notches must be a number from -1000 to 1000, not 'lots'"},
        {"wheel 270 600 5000\n", "1: notches must be a number"},
        {"shot picture.jpg\n", "1: a shot is written as a .png file"},
        {"shot\n", "1: expected 'shot FILE.png'"},
        {"quit now\n", "1: expected 'quit'"},
        {"Wait 10\n", "1: unknown command 'Wait'"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Parse(c.script, error)) << c.script;
        // The message only has to begin with the expected text, so a case may give just the part
        // that matters and leave the rest of the wording free.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
    }
}

// A script played on the game scene: every command reaches the game as the player's would.
class ScriptRunTest : public GameSceneTest
{
protected:
    // Parses and plays a script, returning what RunScript returns, or -1 when the text does not
    // parse, which differs from both the 0 and the 1 the tests expect.
    int Run(const std::string& text)
    {
        std::string error;
        std::istringstream in(text);
        const auto commands = App::ParseScript(in, {540, 960}, error);
        EXPECT_TRUE(commands) << error;
        if (!commands) return -1;
        return App::RunScript(
            host, *commands,
            [this](const Engine::Scene&, const std::filesystem::path& file)
            {
                // The name is noted before the outcome is decided, so shots lists each attempt,
                // failed ones included. The one name that answers false stands for a picture that
                // cannot be written.
                shots.push_back(file.string());
                return file.filename() != "unwritable.png";
            },
            out, err);
    }

    std::vector<std::string> shots;
    std::ostringstream out, err;
};

TEST_F(ScriptRunTest, DragsSwipeTheBoardAndTheLevelCompletes)
{
    Start();
    // A swipe sent before the board takes input would be lost, so the script starts only after
    // this.
    ASSERT_TRUE(WaitForInput());
    // One swipe right solves the tests' first level.
    EXPECT_EQ(Run("drag 270 480 420 480 4\nwait 900\nshot next.png\n"), 0) << err.str();
    // The index counts from 0, so 1 means the first level was completed and the game moved on
    // during the 900 frames of waiting.
    EXPECT_EQ(GameController::CurrentLevelIndex(), 1);
    EXPECT_EQ(shots, std::vector<std::string>{"next.png"});
    EXPECT_NE(out.str().find("wrote next.png (line 3)"), std::string::npos);
}

TEST_F(ScriptRunTest, TapsPressButtonsWhereThePictureShowsThemAndQuitEndsTheRun)
{
    Start();
    host.StepSeconds(0.4f); // the button pops in with the start screen
    const Core::SettingsPanel& panel = *host.Get<Core::SettingsPanel>();
    const glm::vec2 settings = Engine::UI::RectTransform::Ensure(panel.button->Object()).WorldRect().Center();
    // The rectangle's centre is measured from the bottom, so its height is turned back into a
    // script's: a centre at 900 is tapped at 60.
    const std::string tap = "tap " + std::to_string(settings.x) + " " + std::to_string(960.0f - settings.y);
    // The shot after quit must not appear in the list, which shows that the run ended there; the
    // 30 frames give the window time to open before Escape.
    EXPECT_EQ(Run(tap + "\nwait 30\nshot open.png\nkey Escape\nquit\nshot never.png\n"), 0);
    EXPECT_EQ(shots, std::vector<std::string>{"open.png"});
    EXPECT_FALSE(Core::SettingsPanel::IsWindowOpen()) << "the back key closed what the tap opened";
}

TEST_F(ScriptRunTest, AShotThatCannotBeWrittenStopsTheRunWithItsLine)
{
    Start();
    EXPECT_EQ(Run("wait 1\nshot unwritable.png\nshot after.png\n"), 1);
    EXPECT_EQ(shots, std::vector<std::string>{"unwritable.png"});
    EXPECT_NE(err.str().find("line 2: cannot write unwritable.png"), std::string::npos) << err.str();
}

} // namespace
