/*
 * Polls the ad network each Update and mirrors its state in scene objects: the video page, the
 * banner strip and the note. It notices a video starting or ending, runs the video's clock and
 * reports the end back to the network, while the close button or back key ends it early. New
 * banner shows and refused videos are found by comparing the network's counters with the values
 * last seen.
 */
#include "Scripts/AdNetworkScreen.h"

#include "Core/Localization/Texts.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Engine/UI/BackKey.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/AdNetwork.h"

#include <algorithm>
#include <cmath>

void AdNetworkScreen::Awake()
{
    closeButton->onClick.Add(this, &AdNetworkScreen::CloseVideo);
    bannerCloseButton->onClick.Add(this, &AdNetworkScreen::CloseBanner);
    const AdNetwork& network = AdNetwork::Instance();
    bannerShowsSeen = network.BannerShows();
    refusedSeen = network.RefusedShows();
    videoPage->SetActive(false);
    banner->SetActive(false);
    notice->SetActive(false);
}

void AdNetworkScreen::OnDestroy()
{
    // The back key handler captures this object's bare pointer, so it must be withdrawn before the
    // object goes.
    Engine::UI::BackKey::Closed(this);
}

float AdNetworkScreen::SecondsLeft() const
{
    return playing ? std::max(0.0f, VIDEO_SECONDS - played) : 0.0f;
}

void AdNetworkScreen::ShowVideo(bool shown)
{
    playing = shown;
    played = 0.0f;
    videoPage->SetActive(shown);
    // The back key closes it early, as its close button does; the board under it keeps still.
    if (shown)
        Engine::UI::BackKey::Opened(this, [this] { CloseVideo(); });
    else
        Engine::UI::BackKey::Closed(this);
}

void AdNetworkScreen::Update()
{
    AdNetwork& network = AdNetwork::Instance();
    const bool videoPlaying = network.Video() == AdNetwork::VideoState::Playing;
    if (videoPlaying != playing) ShowVideo(videoPlaying);
    if (playing)
    {
        // Real seconds: a video plays on whatever the game's time scale is.
        played += Engine::Time::UnscaledDeltaTime();
        // Rounded up, so 4.2 seconds left reads 5, and 0 appears only once the video is over.
        const int left = static_cast<int>(std::ceil(SecondsLeft()));
        countdownText->SetText(Core::Texts::Format("ad.countdown", {std::to_string(left)}));
        const auto size = progressFill->SizeDelta();
        progressFill->SetSizeDelta({progressWidth * std::min(1.0f, played / VIDEO_SECONDS), size.y});
        if (played >= VIDEO_SECONDS)
        {
            // Clears playing and hides the page first, so the countdown has stopped by the time
            // the network hears of the end.
            ShowVideo(false);
            network.CompleteVideo();
        }
    }

    if (network.BannerShows() != bannerShowsSeen)
    {
        // A new show brings back a banner the player had closed, even when its state stayed Shown
        // throughout.
        bannerShowsSeen = network.BannerShows();
        bannerDismissed = false;
    }
    banner->SetActive(network.Banner() == AdNetwork::BannerState::Shown && !bannerDismissed);

    if (network.RefusedShows() != refusedSeen)
    {
        refusedSeen = network.RefusedShows();
        // A refusal while the note is up restarts the full time instead of adding to it.
        noticeLeft = NOTICE_SECONDS;
    }
    noticeLeft = std::max(0.0f, noticeLeft - Engine::Time::UnscaledDeltaTime());
    notice->SetActive(noticeLeft > 0.0f);
}

void AdNetworkScreen::CloseVideo()
{
    if (!playing) return;
    ShowVideo(false);
    AdNetwork::Instance().CloseVideoEarly();
}

void AdNetworkScreen::CloseBanner()
{
    bannerDismissed = true;
    banner->SetActive(false);
}
