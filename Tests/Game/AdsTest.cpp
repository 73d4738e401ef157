#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Scripts/AdNetwork.h"
#include "Scripts/AdService.h"
#include "Scripts/MyAds.h"
#include "Scripts/MyLodataData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// A scene holding only the ad service and the focus handler, with every reward recorded.
class AdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AdNetwork::Instance().Reset();
        MyLodataData::MyAdsType.clear();
        MyLodataData::isLogin = false;
        Engine::SceneManager::RegisterScene("AdsOnly",
                                            [](Engine::Scene& scene)
                                            {
                                                Engine::SceneObject& object = scene.CreateObject("Ads");
                                                object.AddComponent<AdService>();
                                                object.AddComponent<MyAds>();
                                            });
        AdService::MyOnRewardAdEvent.Add(this, [this](std::string purpose) { rewards.push_back(purpose); });
        ASSERT_TRUE(host.Boot("AdsOnly"));
        host.Step(2); // the network reports its start and its first banner arrives
        ads = host.Get<AdService>();
    }
    void TearDown() override { AdService::MyOnRewardAdEvent.RemoveAll(this); }

    // Loads a video, lets it arrive, and starts it for the given purpose.
    void StartVideo(const std::string& purpose)
    {
        ads->LoadRewardAd();
        host.Step();
        // The purpose has to be written before the show, as the reward will carry it.
        MyLodataData::MyAdsType = purpose;
        ads->ShowRewardAd();
    }

    Engine::HeadlessHost host;
    AdService* ads = nullptr;
    std::vector<std::string> rewards;
    AdNetwork& network = AdNetwork::Instance();
};

TEST_F(AdsTest, OnlyAVideoPlayedToItsEndOnTheMainThreadRewardsItsPurpose)
{
    struct Case
    {
        const char* name;
        bool (*finish)(AdNetwork&);
        std::vector<std::string> rewards;
        int ignored;
    };
    const Case cases[] = {
        {"completed", [](AdNetwork& n) { return n.CompleteVideo(); }, {"SkipLevel"}, 0},
        {"closed early", [](AdNetwork& n) { return n.CloseVideoEarly(); }, {}, 0},
        {"completed off the main thread", [](AdNetwork& n) { return n.CompleteVideoOnOtherThread(); }, {}, 1},
    };
    // IgnoredNotices only counts up and the service lives through all three cases, so each case
    // looks at the growth since the last one.
    int ignoredBefore = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rewards.clear();
        StartVideo("SkipLevel");
        ASSERT_EQ(network.Video(), AdNetwork::VideoState::Playing);
        // Read after StartVideo, so that its own load is not counted as the follow-up.
        int loads = network.VideoLoads();
        // The completion on another thread is accepted by the network, yet the service drops it:
        // no reward, and one more ignored notice.
        ASSERT_TRUE(c.finish(network));
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(ads->IgnoredNotices() - ignoredBefore, c.ignored);
        // Only a rewarded video asks for the next one straight away.
        EXPECT_EQ(network.VideoLoads() - loads, c.rewards.empty() ? 0 : 1);
        ignoredBefore = ads->IgnoredNotices();
    }
}

TEST_F(AdsTest, TheRewardCarriesThePurposeWrittenLastBeforeTheVideo)
{
    StartVideo("SkipLevel");
    // This video ends without a reward, so its purpose must not turn up in the list, nor cling to
    // the next video.
    network.CloseVideoEarly();
    StartVideo("GetMyCoins");
    network.CompleteVideo();
    EXPECT_EQ(rewards, std::vector<std::string>{"GetMyCoins"});
    EXPECT_EQ(MyLodataData::MyAdsType, "GetMyCoins");
}

TEST_F(AdsTest, AFailedLoadLeavesNothingToShowAndSaysSo)
{
    network.FailNextLoad();
    ads->LoadRewardAd();
    host.Step();
    EXPECT_TRUE(Engine::Log::Contains("[Ads] Rewarded video failed to load"));
    ads->ShowRewardAd();
    EXPECT_EQ(network.Video(), AdNetwork::VideoState::None);
    EXPECT_EQ(ads->InfoText(), "No rewarded video loaded");
    // With nothing playing there is nothing to complete, which the network reports as false.
    EXPECT_FALSE(network.CompleteVideo());
    EXPECT_TRUE(rewards.empty());
}

TEST_F(AdsTest, TheBannerShowsAsSoonAsTheNetworkHasStartedAndEachLoadReplacesIt)
{
    EXPECT_EQ(network.BannerLoads(), 1);
    EXPECT_EQ(network.Banner(), AdNetwork::BannerState::Shown);
    ads->LoadExpressBannerAd();
    EXPECT_EQ(network.Banner(), AdNetwork::BannerState::Loading);
    // Asking while the load is under way shows nothing and only sets the info text. The two shows
    // counted below are thus the first banner's arrival and this one's.
    ads->ShowExpressBannerAd();
    EXPECT_EQ(ads->InfoText(), "No banner loaded");
    host.Step();
    EXPECT_EQ(network.Banner(), AdNetwork::BannerState::Shown);
    EXPECT_EQ(network.BannerShows(), 2);
}

// A game that starts straight at the board gains focus and asks for a banner before the network
// has said it started; the banner the start asks for must still show on arrival, unrefused.
TEST_F(AdsTest, ABannerAskedForWhileTheNetworkStartsShowsOnArrivalUnrefused)
{
    network.Reset();
    MyLodataData::isLogin = true;
    ASSERT_TRUE(host.Boot("AdsOnly"));
    host.Focus(true);
    Engine::Log::Clear();
    host.Step();
    EXPECT_EQ(network.Banner(), AdNetwork::BannerState::Shown);
    EXPECT_EQ(network.BannerShows(), 1);
    EXPECT_FALSE(Engine::Log::Contains("No banner loaded"));
}

TEST_F(AdsTest, FocusReloadsTheBannerOnlyOnceTheGameUiExistsAndShowsItThreeSecondsLater)
{
    // While isLogin is false, gaining focus must not load a banner.
    int loads = network.BannerLoads();
    host.Focus(false);
    host.Focus(true);
    host.Step();
    EXPECT_EQ(network.BannerLoads(), loads);

    MyLodataData::isLogin = true;
    // Losing focus loads nothing even now; only the two gains that follow do.
    host.Focus(false);
    host.Step();
    EXPECT_EQ(network.BannerLoads(), loads);
    host.Focus(true);
    host.Step();
    host.Focus(true);
    host.Step();
    EXPECT_EQ(network.BannerLoads(), loads + 2);
    // Taken after both banners have arrived, so that only the delayed shows are left to count.
    int shows = network.BannerShows();
    host.StepSeconds(2.9f);
    // Each load has shown its banner on arrival already; one more show follows each focus gain.
    EXPECT_EQ(network.BannerShows(), shows);
    // The gains are one frame apart, so 2.9 s is too early for either delayed show and 3.1 s is
    // late enough for both.
    host.StepSeconds(0.2f);
    EXPECT_EQ(network.BannerShows() - shows, 2);
}

} // namespace
