/*
 * Plays the part of an ad network in memory: it shows no ads, but walks one video and one banner
 * through their states and reports to a single listener. Init and the load calls merely record a
 * request, which the next Pump settles as loaded or failed. A video then goes from Ready through
 * ShowRewardVideo to Playing, and one of the finishing calls ends it. One mutex guards the state,
 * and it is released before the listener is called, so a handler may call back into the network.
 */
#include "Scripts/AdNetwork.h"

#include <thread>
#include <utility>

AdNetwork& AdNetwork::Instance()
{
    static AdNetwork network;
    return network;
}

// Calling this again before a Pump replaces the config and the listener but still leads to one
// OnInitFinished. The listener is not owned.
void AdNetwork::Init(const Config& newConfig, Listener* newListener)
{
    std::lock_guard lock(mutex);
    config = newConfig;
    listener = newListener;
    initPending = true;
}

void AdNetwork::Detach(const Listener* gone)
{
    // Compares first, so an old listener that leaves late does not remove the one that has
    // replaced it.
    std::lock_guard lock(mutex);
    if (listener == gone) listener = nullptr;
}

void AdNetwork::LoadRewardVideo()
{
    std::lock_guard lock(mutex);
    ++videoLoads;
    // The video on screen plays on; the next one loads once it is over.
    if (video == VideoState::Playing)
        loadAfterVideo = true;
    else
        video = VideoState::Loading;
}

// Needs a Ready video: while none is loaded, one is loading or one is playing, the call is counted
// as refused and the listener hears nothing.
bool AdNetwork::ShowRewardVideo()
{
    Listener* target = nullptr;
    {
        std::lock_guard lock(mutex);
        if (video != VideoState::Ready)
        {
            ++refusedShows;
            return false;
        }
        video = VideoState::Playing;
        target = listener;
    }
    if (target) target->OnRewardVideoShown();
    return true;
}

void AdNetwork::LoadBanner()
{
    std::lock_guard lock(mutex);
    banner = BannerState::Loading;
    ++bannerLoads;
}

bool AdNetwork::ShowBanner()
{
    Listener* target = nullptr;
    {
        std::lock_guard lock(mutex);
        // Showing a banner that is already up succeeds, counts and is reported again. After a new
        // LoadBanner it is refused until a Pump has settled the load.
        if (banner != BannerState::Loaded && banner != BannerState::Shown) return false;
        banner = BannerState::Shown;
        ++bannerShows;
        target = listener;
    }
    if (target) target->OnBannerShown();
    return true;
}

bool AdNetwork::TakeFailure()
{
    // Call with the mutex held. The single failure is used up here even when loads are set to fail
    // anyway.
    bool fail = failNextLoad || loadsFail;
    failNextLoad = false;
    return fail;
}

void AdNetwork::Pump()
{
    Listener* target = nullptr;
    bool initDone = false;
    {
        std::lock_guard lock(mutex);
        target = listener;
        initDone = std::exchange(initPending, false);
    }
    // The start is told first: the banner it asks for then settles with the loads asked for
    // before it, instead of replacing a banner already said to be loaded before it shows.
    if (target && initDone) target->OnInitFinished();
    bool videoDone = false;
    bool videoFailed = false;
    bool bannerDone = false;
    bool bannerFailed = false;
    {
        std::lock_guard lock(mutex);
        // Read again, because OnInitFinished ran without the lock and may have changed the
        // listener. Loads it asked for are settled in this same Pump.
        target = listener;
        if (video == VideoState::Loading)
        {
            videoDone = true;
            videoFailed = TakeFailure();
            video = videoFailed ? VideoState::None : VideoState::Ready;
        }
        if (banner == BannerState::Loading)
        {
            bannerDone = true;
            // Looks at the lasting switch alone, so a banner does not use up the failure
            // FailNextLoad has set aside for a video.
            bannerFailed = loadsFail;
            banner = bannerFailed ? BannerState::None : BannerState::Loaded;
        }
    }
    // The states have moved on by now, so without a listener the loads still settle, just
    // unannounced.
    if (!target) return;
    if (videoDone && videoFailed) target->OnRewardVideoLoadFailed(ERROR_NO_FILL, "no ad to show");
    if (videoDone && !videoFailed) target->OnRewardVideoLoaded();
    if (bannerDone && bannerFailed) target->OnBannerLoadFailed(ERROR_NO_FILL, "no banner to show");
    if (bannerDone && !bannerFailed) target->OnBannerLoaded();
}

void AdNetwork::FailNextLoad()
{
    std::lock_guard lock(mutex);
    failNextLoad = true;
}

void AdNetwork::SetLoadsFail(bool fail)
{
    std::lock_guard lock(mutex);
    loadsFail = fail;
}

bool AdNetwork::FinishVideo(Ending ending)
{
    Listener* target = nullptr;
    {
        std::lock_guard lock(mutex);
        if (video != VideoState::Playing) return false;
        // The state changes before any callback, so a handler that asks for the next video starts
        // a load at once instead of being put off as if this one were still playing.
        video = std::exchange(loadAfterVideo, false) ? VideoState::Loading : VideoState::None;
        target = listener;
    }
    if (!target) return true;
    // Joined at once, so the completion comes from another thread and yet is over before the
    // reward and the close are told on this one.
    if (ending == Ending::CompletedOffThread)
        std::thread([target] { target->OnRewardVideoComplete(); }).join();
    if (ending == Ending::Completed) target->OnRewardVideoComplete();
    // A video closed early skips both the completion and the reward and is reported as closed.
    if (ending != Ending::Closed) target->OnRewardArrived();
    target->OnRewardVideoClosed();
    return true;
}

bool AdNetwork::CompleteVideo()
{
    return FinishVideo(Ending::Completed);
}

bool AdNetwork::CompleteVideoOnOtherThread()
{
    return FinishVideo(Ending::CompletedOffThread);
}

bool AdNetwork::CloseVideoEarly()
{
    return FinishVideo(Ending::Closed);
}

AdNetwork::VideoState AdNetwork::Video() const
{
    std::lock_guard lock(mutex);
    return video;
}

AdNetwork::BannerState AdNetwork::Banner() const
{
    std::lock_guard lock(mutex);
    return banner;
}

void AdNetwork::Reset()
{
    // Drops the listener without telling it, and a video that was playing ends with no close
    // reported.
    std::lock_guard lock(mutex);
    config = {};
    listener = nullptr;
    initPending = false;
    failNextLoad = false;
    loadsFail = false;
    video = VideoState::None;
    loadAfterVideo = false;
    banner = BannerState::None;
    videoLoads = 0;
    bannerLoads = 0;
    bannerShows = 0;
    refusedShows = 0;
}
