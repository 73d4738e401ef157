#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Event.h"
#include "Scripts/AdNetwork.h"

#include <atomic>
#include <string>
#include <thread>

// The scene object that fronts the advertising network: rewarded videos, the express banner,
// and the reward event. Looked up by type at each use; nobody keeps a pointer to it.
class AdService : public Engine::Behaviour, private AdNetwork::Listener
{
public:
    // The account and placements come from the deployment settings.
    std::string appName = "Rail Puzzle";
    int bannerWidth = 600;
    int bannerHeight = 90;

    // Raised with the pending purpose when a video has played to its end on the main thread.
    static Engine::Event<std::string> MyOnRewardAdEvent;

    void LoadRewardAd();
    void ShowRewardAd();
    // A rewarded video is loaded and would play now.
    static bool RewardAdReady();
    void LoadExpressBannerAd();
    void ShowExpressBannerAd();

    // Last problem or state report, for the ad screen.
    const std::string& InfoText() const { return infoText; }
    // Completion notices that arrived off the main thread and were dropped.
    int IgnoredNotices() const { return ignoredNotices; }

    // The ad service of the caller's scene; a missing one is a scene error and is logged.
    static AdService* Find(const Engine::Component& caller);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Report(std::string text);

    void OnInitFinished() override;
    void OnRewardVideoLoadFailed(int code, const std::string& message) override;
    void OnRewardVideoComplete() override;
    void OnBannerLoaded() override;

    std::thread::id mainThread;
    std::string infoText;
    std::atomic<int> ignoredNotices{0};
};
