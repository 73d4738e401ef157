#pragma once

#include <atomic>
#include <mutex>
#include <string>

// Our stand-in for the mobile advertising SDK: the calls and notices of a rewarded-video and
// banner SDK, with the network side played by whoever drives it (a test, or the ad screen).
// Loads finish on the next Pump(); a shown video waits until it is completed or closed.
class AdNetwork
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnInitFinished() {}
        virtual void OnRewardVideoLoaded() {}
        virtual void OnRewardVideoLoadFailed(int /*code*/, const std::string& /*message*/) {}
        virtual void OnRewardVideoShown() {}
        // The video has played to its end.
        virtual void OnRewardVideoComplete() {}
        // The network's separate "reward granted" notice.
        virtual void OnRewardArrived() {}
        virtual void OnRewardVideoClosed() {}
        virtual void OnBannerLoaded() {}
        virtual void OnBannerLoadFailed(int /*code*/, const std::string& /*message*/) {}
        virtual void OnBannerShown() {}
    };

    struct Config
    {
        std::string appId;
        std::string appName;
        std::string rewardPlacement;
        std::string bannerPlacement;
        int bannerWidth = 0;
        int bannerHeight = 0;
    };

    enum class VideoState
    {
        None,
        Loading,
        Ready,
        Playing
    };
    enum class BannerState
    {
        None,
        Loading,
        Loaded,
        Shown
    };

    static constexpr int ERROR_NO_FILL = 20001;

    // The one network of the process, as an SDK is.
    static AdNetwork& Instance();

    // SDK side.
    void Init(const Config& config, Listener* listener);
    void Detach(const Listener* listener);
    void LoadRewardVideo();
    bool ShowRewardVideo();
    void LoadBanner();
    bool ShowBanner();

    // Network side.
    void Pump();
    void FailNextLoad();
    // While set, every load fails: a network with nothing to show.
    void SetLoadsFail(bool fail);
    bool CompleteVideo();
    bool CloseVideoEarly();
    bool CompleteVideoOnOtherThread();

    VideoState Video() const;
    BannerState Banner() const;
    const Config& CurrentConfig() const { return config; }
    int VideoLoads() const { return videoLoads; }
    int BannerLoads() const { return bannerLoads; }
    int BannerShows() const { return bannerShows; }
    // Videos asked for with none loaded.
    int RefusedShows() const { return refusedShows; }

    // Forgets every state and listener (a fresh process, for tests).
    void Reset();

private:
    enum class Ending
    {
        Completed,
        CompletedOffThread,
        Closed
    };
    bool FinishVideo(Ending ending);
    bool TakeFailure();

    mutable std::mutex mutex;
    Config config;
    Listener* listener = nullptr;
    bool initPending = false;
    bool failNextLoad = false;
    bool loadsFail = false;
    VideoState video = VideoState::None;
    bool loadAfterVideo = false;
    BannerState banner = BannerState::None;
    std::atomic<int> videoLoads{0};
    std::atomic<int> bannerLoads{0};
    std::atomic<int> bannerShows{0};
    std::atomic<int> refusedShows{0};
};
