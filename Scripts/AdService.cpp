/*
 * Connects the game to the ad network: it initialises the network from the deployment settings,
 * pumps it each frame and listens to its notices. The banner runs by itself, as a finished init
 * leads to a load and a finished load to a show. A rewarded video is loaded and shown on request;
 * when it completes on the main thread, the reward event is raised and the next load is asked for.
 */
#include "Scripts/AdService.h"

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Scripts/DeploymentSettings.h"
#include "Scripts/MyLodataData.h"

Engine::Event<std::string> AdService::MyOnRewardAdEvent;

AdService* AdService::Find(const Engine::Component& caller)
{
    AdService* service = caller.OwnerScene().FindObjectOfType<AdService>();
    if (!service) Engine::Log::Error("[Ads] No ad service in the scene");
    return service;
}

void AdService::Awake()
{
    mainThread = std::this_thread::get_id();
}

void AdService::Start()
{
    const DeploymentSettings& settings = DeploymentSettings::Current();
    AdNetwork& network = AdNetwork::Instance();
    // Set before Init, so that the banner load that follows init already obeys the setting.
    network.SetLoadsFail(settings.adLoads == "fail");
    network.Init({settings.adAppId, appName, settings.adRewardPlacement, settings.adBannerPlacement,
                  bannerWidth, bannerHeight},
                 this);
}

void AdService::Update()
{
    AdNetwork::Instance().Pump();
}

void AdService::OnDestroy()
{
    // The network outlives this object and was given its pointer as listener.
    AdNetwork::Instance().Detach(this);
}

void AdService::Report(std::string text)
{
    // Logged before the move below, after which the content of text is unspecified.
    Engine::Log::Warning("[Ads] " + text);
    infoText = std::move(text);
}

void AdService::LoadRewardAd()
{
    AdNetwork::Instance().LoadRewardVideo();
}

void AdService::ShowRewardAd()
{
    if (!AdNetwork::Instance().ShowRewardVideo()) Report("No rewarded video loaded");
}

bool AdService::RewardAdReady()
{
    return AdNetwork::Instance().Video() == AdNetwork::VideoState::Ready;
}

void AdService::LoadExpressBannerAd()
{
    AdNetwork::Instance().LoadBanner();
}

void AdService::ShowExpressBannerAd()
{
    if (!AdNetwork::Instance().ShowBanner()) Report("No banner loaded");
}

void AdService::OnInitFinished()
{
    LoadExpressBannerAd();
}

void AdService::OnRewardVideoLoadFailed(int code, const std::string& message)
{
    Report("Rewarded video failed to load: " + std::to_string(code) + " " + message);
}

void AdService::OnRewardVideoComplete()
{
    // The game lives on the main thread; a notice from elsewhere must not touch it.
    if (std::this_thread::get_id() != mainThread)
    {
        ++ignoredNotices;
        return;
    }
    // The purpose is read now, at completion, so it must stay unchanged while the video plays.
    MyOnRewardAdEvent.Invoke(MyLodataData::MyAdsType);
    LoadRewardAd();
}

void AdService::OnBannerLoaded()
{
    ShowExpressBannerAd();
}
