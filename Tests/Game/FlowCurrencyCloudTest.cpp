/*
 * Checks the cloud of icons that flies from one rectangle to another, along with its payment
 * callback, its landing sounds and its floating text. The fixture boots a small scene on the
 * headless host, and the tests start clouds through static `CurrencyCloud` calls that act on the
 * component made there. Results are read from callback counters, the audio history and the log.
 * Timing matters throughout, because payment comes either with the first landing or when a newer
 * cloud takes over.
 */
#include "Core/Default Modules/UI Manager/CurrencyCloud.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

using Pomora::CurrencyCloud;

namespace
{

// A canvas with a source rectangle, a balance rectangle and a cloud with a "Coins" case.
class CurrencyCloudTest : public ::testing::Test
{
protected:
    // The order counts: `Boot` has to build the scene before `cloud` points to anything, and the
    // cases must be in place before `Initialise` registers them. Clearing the audio history last
    // lets each test count only its own sounds.
    void SetUp() override
    {
        Engine::SceneManager::RegisterScene(
            "Cloud",
            [this](Engine::Scene& scene)
            {
                Engine::SceneObject& canvas = scene.CreateObject("Canvas");
                canvas.AddComponent<Engine::UI::Canvas>();
                source = &Engine::UI::RectTransform::Ensure(scene.CreateObject("Source", &canvas));
                target = &Engine::UI::RectTransform::Ensure(scene.CreateObject("Target", &canvas));
                target->SetAnchoredPosition({300.0f, 700.0f});
                auto& text = scene.CreateObject("Floating", &canvas).AddComponent<Engine::UI::Text>();
                cloud = &canvas.AddComponent<CurrencyCloud>();
                cloud->floatingText = &text;
                // The name is given twice on purpose: the second one triggers the "already
                // registered" log line that the first test looks for.
                for (const char* name : {"Coins", "Coins"})
                {
                    CurrencyCloud::FloatingCloudCase coins;
                    coins.name = name;
                    coins.prefab = Engine::ObjectTemplate("Icon", [](Engine::SceneObject& root)
                                                          { root.AddComponent<Engine::UI::Image>(); });
                    coins.collectAudioClip = std::make_shared<Engine::AudioClip>(
                        "Collect", 8000, 1, std::vector<std::int16_t>(80));
                    cloud->floatingCloudCases.push_back(std::move(coins));
                }
            });
        ASSERT_TRUE(host.Boot("Cloud"));
        cloud->Initialise();
        Engine::Audio::Headless()->ClearHistory();
    }

    // The callback keeps a reference to `hits`, so the caller's counter must live as long as the
    // cloud can still pay.
    void Spawn(int icons, int& hits, const std::string& key = "Coins")
    {
        CurrencyCloud::SpawnCurrency(key, *source, *target, icons, "", [&hits] { ++hits; });
    }

    // Returns pitches in the order the sounds were played, leaving out other clips, so the size is
    // also the number of icons landed.
    std::vector<float> CollectPitches() const
    {
        std::vector<float> pitches;
        for (const auto& played : Engine::Audio::Headless()->History())
            if (played.clip == "Collect") pitches.push_back(played.settings.pitch);
        return pitches;
    }

    Engine::HeadlessHost host;
    CurrencyCloud* cloud = nullptr;
    Engine::UI::RectTransform* source = nullptr;
    Engine::UI::RectTransform* target = nullptr;
};

TEST_F(CurrencyCloudTest, TenIconsPayOnceWhenTheFirstLandsEvenWithTheGameTimeStopped)
{
    EXPECT_TRUE(Engine::Log::Contains("Cloud Coins already registered!"));
    // With the scale at 0 game time stands still, so the flight can only finish if it runs on
    // unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    int hits = 0;
    Spawn(10, hits);
    // Burst 0.6-0.8 s, a 0.1 s pause, 0.5 s flight: nothing lands before 1.2 s.
    host.StepSeconds(1.15f);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(host.StepUntil([&] { return hits == 1; }, 30));
    // The slowest icon needs 0.8 + 0.1 + 0.5 = 1.4 s, and at least 2.15 s have passed after this
    // step, so all ten are down and the nine later ones have added no payment.
    host.StepSeconds(1.0f);
    EXPECT_EQ(hits, 1);
    std::vector<float> pitches = CollectPitches();
    ASSERT_EQ(pitches.size(), 10u);
    // Each landing raises the pitch by 0.01, from 0.90 for the first icon to 0.99 for the tenth.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(pitches[static_cast<std::size_t>(i)], 0.9f + 0.01f * i, 1e-4f);
    // The target has to be back at its normal size once the landings are over.
    EXPECT_NEAR(target->Object().LocalScale().x, 1.0f, 1e-4f);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(CurrencyCloudTest, NoIconsOrAnUnknownCaseNeverPay)
{
    int hits = 0;
    Spawn(0, hits);
    // The key overload that takes a hash is used here, and the log line checked at the end
    // contains that same hash.
    CurrencyCloud::SpawnCurrency(CurrencyCloud::StringToHash("Gems"), *source, *target, 10, "",
                                 [&] { ++hits; });
    host.StepSeconds(3.0f);
    EXPECT_EQ(hits, 0);
    // A cloud that flew nothing has nothing to be paid for when the next one takes over.
    int next = 0;
    Spawn(10, next);
    host.StepSeconds(3.0f);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(next, 1);
    EXPECT_TRUE(Engine::Log::Contains(
        "Cloud with hash " + std::to_string(CurrencyCloud::StringToHash("Gems")) + " isn't registered!"));
}

TEST_F(CurrencyCloudTest, ANewCloudTakesTheIconsBackButStillPaysForTheOneItReplaced)
{
    int first = 0, second = 0;
    Spawn(10, first);
    // Half a second is well before the earliest landing at 1.2 s, so a payment for the first cloud
    // can only come from its replacement.
    host.StepSeconds(0.5f);
    CurrencyCloud::SpawnCurrency(CurrencyCloud::StringToHash("Coins"), *source, *target, 10, "",
                                 [&] { ++second; });
    // No step has run since the second spawn, so the replaced cloud is paid inside that call.
    EXPECT_EQ(first, 1);
    host.StepSeconds(3.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(CollectPitches().size(), 10u) << "only the second cloud's icons land";
}

TEST_F(CurrencyCloudTest, FloatingTextPopsAtThePointAndGoesAway)
{
    Engine::UI::Text& text = *cloud->floatingText;
    CurrencyCloud::FloatingText("", *target, {10.0f, 20.0f, 0.0f}, 40);
    EXPECT_EQ(text.GetText(), "");
    CurrencyCloud::FloatingText("+20", *target, {10.0f, 20.0f, 0.0f}, 40);
    EXPECT_EQ(text.GetText(), "+20");
    EXPECT_EQ(text.FontSize(), 40);
    // The text was created under the canvas, so the call must have moved it under the target.
    EXPECT_EQ(text.Object().Parent(), &target->Object());
    host.StepSeconds(0.4f);
    EXPECT_TRUE(text.Object().ActiveSelf());
    host.StepSeconds(1.3f);
    EXPECT_FALSE(text.Object().ActiveSelf());
}

} // namespace
