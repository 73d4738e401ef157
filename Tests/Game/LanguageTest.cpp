/*
 * Switches the game between Chinese and English through the settings window, compares the captions
 * read from the live scene, and restarts the game to see which language the next run takes. The
 * choice is held by Texts, which outlives the scene, so a test sets it with Configure before Start
 * and the teardown puts it back.
 */
#include "Core/Localization/Texts.h"
#include "Core/UI/SettingsPanel.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"
#include "Tests/Game/GameSceneFixture.h"

namespace
{

using Core::Language;
using Core::SettingsPanel;
using Core::Texts;

class LanguageTest : public GameSceneTest
{
protected:
    // The next test starts out expecting Chinese, so the requested language is cleared and the
    // system language is set to Chinese once the game is down.
    void TearDown() override
    {
        GameSceneTest::TearDown();
        Texts::Configure(std::nullopt, Language::Chinese);
    }

    SettingsPanel& Panel() const { return *host.CurrentScene().FindObjectOfType<SettingsPanel>(); }
    static std::string Caption(const Engine::UI::Button& button, const char* path = "Label")
    {
        return button.Object().Find(path)->GetComponent<Engine::UI::Text>()->GetText();
    }
    static std::string Title(const Engine::UI::Button& row)
    {
        return row.Object().Find("Title")->GetComponent<Engine::UI::Text>()->GetText();
    }
    // Goes to the other of the two languages, so a second call goes back. The window has to be
    // open before its language row can be pressed, and a failed assertion here leaves only this
    // helper, not the test.
    void SwitchLanguage()
    {
        host.StepSeconds(0.4f);
        Press(*Panel().button);
        host.StepSeconds(0.25f);
        ASSERT_TRUE(SettingsPanel::IsWindowOpen());
        Press(*Panel().language);
    }
    // What the start screen, the settings window and the hidden store page say.
    std::vector<std::string> Shown() const
    {
        auto& store = *Core::UIController::GetPage<Pomora::Store::UIStorePage>();
        // The tests compare this list as a whole and by index, so a new caption must be added at
        // the same place in both expected lists.
        return {Caption(*Menu().storeButton),      Label(),
                Title(*Panel().sound.button),      Panel().sound.caption->GetText(),
                Caption(*Panel().language, "Switch/Label"),      Caption(*store.closeButton),
                store.coinsForAdsText->GetText()};
    }
};

TEST_F(LanguageTest, TheSwitchChangesEveryOpenScreenAtOnceAndIsKeptForTheNextRun)
{
    Start();
    const std::vector<std::string> chinese{"商店", "关卡 1", "声音", "开", "中文", "关闭", "获取\n30"};
    EXPECT_EQ(Shown(), chinese);

    SwitchLanguage();
    EXPECT_EQ(Texts::Current(), Language::English);
    const std::vector<std::string> english{"Store", "Level 1", "Sound", "On", "English", "Close", "Get\n30"};
    EXPECT_EQ(Shown(), english);
    EXPECT_EQ(Engine::PersistentStorage::GetString(Texts::LanguageKey), "en");

    // What was hidden at the switch shows the new language when it comes on.
    GamePage().ShowInGameButtons();
    host.Step();
    EXPECT_EQ(Caption(*GamePage().skipButton), "Skip");
    GamePage().HideInGameButtons();

    // A label the game fills in later is written in the language in use.
    Menu().NextLevelButton();
    host.Step();
    EXPECT_EQ(Label(), "Level 2");

    // The next run starts in the saved language, whatever the system says.
    Texts::Configure(std::nullopt, Language::Chinese);
    Start();
    EXPECT_EQ(Texts::Current(), Language::English);
    EXPECT_EQ(Caption(*Menu().storeButton), "Store");

    SwitchLanguage();
    EXPECT_EQ(Shown()[0], "商店");
    // The level number survived the restart as well: NextLevelButton had moved it to 2.
    EXPECT_EQ(Label(), "关卡 2");
    EXPECT_EQ(Engine::PersistentStorage::GetString(Texts::LanguageKey), "zh");
}

TEST_F(LanguageTest, ALanguageAskedForOnTheCommandLineWinsOverTheSavedChoice)
{
    // Written before Start, which closes the storage, so the choice has to be read back.
    Engine::PersistentStorage::SetString(Texts::LanguageKey, "en");
    Texts::Configure(Language::Chinese, Language::English);
    Start();
    EXPECT_EQ(Texts::Current(), Language::Chinese);
    EXPECT_EQ(Caption(*Menu().storeButton), "商店");

    // With no language asked for, the saved "en" counts again, which shows that the run in Chinese
    // did not overwrite it.
    Texts::Configure(std::nullopt, Language::Chinese);
    Start();
    EXPECT_EQ(Caption(*Menu().storeButton), "Store");
}

} // namespace
