/*
 * Presses the settings button and its switches in the running game scene and checks the window,
 * both switches and the sounds and buzzes that follow. The fixture opens the window, brings both
 * switches to a wanted state and counts what one move plus one reload set off. The sound and
 * vibration settings are static and shared between tests, so teardown turns both back on. Calling
 * Start() again inside a test shows whether the choice outlives a restart.
 */
#include "Core/Audio/AudioController.h"
#include "Core/Audio/Vibration.h"
#include "Core/UI/SettingsPanel.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Engine/UI/Image.h"
#include "Tests/Game/GameSceneFixture.h"

namespace
{

using Core::SettingsPanel;

class SettingsTest : public GameSceneTest
{
protected:
    void TearDown() override
    {
        GameSceneTest::TearDown();
        Core::AudioController::SetSoundEnabled(true);
        Core::AudioController::Settings().isVibrationEnabled = true;
    }

    // Looks the panel up in the current scene on each call, so it stays right after a second
    // Start(). It needs a scene that holds the panel.
    SettingsPanel& Panel() const { return *host.CurrentScene().FindObjectOfType<SettingsPanel>(); }
    void Open()
    {
        host.StepSeconds(0.4f); // the button pops in with the start screen
        Press(*Panel().button);
        host.StepSeconds(0.25f);
        // A failed ASSERT returns from Open() only; the calling test carries on.
        ASSERT_TRUE(SettingsPanel::IsWindowOpen());
    }
    // Flips both switches and checks they show it.
    void SetBoth(bool on)
    {
        Open();
        // A press toggles, so a switch already in the wanted state must be left alone.
        if (Core::AudioController::IsSoundEnabled() != on) Press(*Panel().sound.button);
        if (Core::AudioController::IsVibrationEnabled() != on) Press(*Panel().vibration.button);
        host.StepSeconds(0.2f); // the knobs slide across
        ExpectShown(on);
        // With the window open, the same button closes it.
        Press(*Panel().button);
    }
    void ExpectShown(bool on) const
    {
        EXPECT_EQ(Core::AudioController::IsSoundEnabled(), on);
        EXPECT_EQ(Core::AudioController::IsVibrationEnabled(), on);
        for (const Core::SettingsToggle* toggle : {&Panel().sound, &Panel().vibration})
        {
            EXPECT_EQ(toggle->caption->GetText(), on ? "开" : "关");
            EXPECT_EQ(toggle->track->Color(), on ? toggle->onColor : toggle->offColor);
            EXPECT_EQ(toggle->knob->AnchoredPosition().x > 0.0f, on) << "the knob sits on the side it says";
        }
    }
    // A move on the board and a button press: what they played and buzzed.
    std::pair<std::size_t, std::size_t> PlayAMoveAndReload()
    {
        // Both records are emptied first, so the counts cover this move and this reload only.
        Engine::Audio::Headless()->ClearHistory();
        Core::Vibration::ClearRequests();
        Swipe({-1, 0});
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(WaitForInput());
        EXPECT_FALSE(LevelController::isStart);
        Press(*GamePage().reloadButton);
        EXPECT_TRUE(LevelController::isStart);
        return {Engine::Audio::Headless()->History().size(), Core::Vibration::Requests().size()};
    }
};

TEST_F(SettingsTest, TheButtonOpensTheWindowAndEveryPressOnOrBesideItLeavesTheLevelUnstarted)
{
    Start();
    Engine::SceneObject& window = *Panel().window;
    EXPECT_FALSE(window.ActiveSelf()) << "closed at start";
    Open();
    EXPECT_FLOAT_EQ(window.LocalScale().x, 1.0f);
    // Measured once the window has reached full scale, which the line above checks.
    const Engine::UI::Rect card = Engine::UI::RectTransform::Ensure(window).WorldRect();

    struct Case
    {
        const char* what;
        glm::vec2 at;
        bool staysOpen;
    };
    const Case cases[] = {
        {"the card between the switches", card.Center(), true},
        {"the sound row",
         Engine::UI::RectTransform::Ensure(Panel().sound.button->Object()).WorldRect().Center(), true},
        {"beside the window", {270.0f, 480.0f}, false},
        {"the settings button",
         Engine::UI::RectTransform::Ensure(Panel().button->Object()).WorldRect().Center(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one scene. The first two leave the window open, so it is opened again
        // only for the settings button case, after the click beside it closed it.
        if (!SettingsPanel::IsWindowOpen()) Open();
        host.Click(c.at);
        host.StepSeconds(0.25f);
        EXPECT_TRUE(LevelController::isStart);
        EXPECT_TRUE(Menu().IsPageDisplayed());
        EXPECT_EQ(SettingsPanel::IsWindowOpen(), c.staysOpen);
        EXPECT_EQ(window.ActiveSelf(), c.staysOpen) << "a closed window is out of the way";
    }

    // Once play starts, the window goes with the button. The swipe that closes the window is
    // no move; the next one starts play.
    Open();
    Swipe({-1, 0});
    EXPECT_TRUE(LevelController::isStart);
    host.StepSeconds(0.25f);
    Swipe({-1, 0});
    EXPECT_FALSE(LevelController::isStart);
    EXPECT_FALSE(SettingsPanel::IsWindowOpen());
    EXPECT_FALSE(window.ActiveSelf());
    EXPECT_FALSE(SettingsPanel::IsPanelShown());
}

TEST_F(SettingsTest, SoundAndVibrationOffSilenceMovesAndButtonsAndSurviveARestart)
{
    Start();
    ExpectShown(true);
    const auto [played, buzzed] = PlayAMoveAndReload();
    EXPECT_GE(played, 2u) << "the swipe and the button sound";
    EXPECT_EQ(buzzed, 1u);

    SetBoth(false);
    EXPECT_EQ(Engine::PersistentStorage::GetString(SettingsPanel::SoundKey), "0");
    Start();
    ExpectShown(false);
    EXPECT_EQ(PlayAMoveAndReload(), std::make_pair(std::size_t{0}, std::size_t{0}));

    SetBoth(true);
    Start();
    ExpectShown(true);
    // Must match the counts taken before anything was switched off, not merely be above zero.
    EXPECT_EQ(PlayAMoveAndReload(), std::make_pair(played, buzzed));
}

} // namespace
