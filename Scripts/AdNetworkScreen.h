#pragma once

#include "Engine/Behaviour.h"

namespace Engine
{
class SceneObject;
namespace UI
{
class Button;
class RectTransform;
class Text;
} // namespace UI
} // namespace Engine

// What the ad network stand-in puts on screen: a video that plays for a few seconds with a
// countdown and a close button, the banner strip at the foot of the screen, and a short note
// when a video was asked for with none loaded. It plays the network's side: a video that runs
// to its end is completed here, on the main thread; one closed early gives nothing.
class AdNetworkScreen : public Engine::Behaviour
{
public:
    static constexpr float VIDEO_SECONDS = 5.0f;
    static constexpr float NOTICE_SECONDS = 2.0f;

    // Editor-set.
    Engine::SceneObject* videoPage = nullptr;
    Engine::UI::Text* countdownText = nullptr;
    Engine::UI::RectTransform* progressFill = nullptr;
    float progressWidth = 0.0f;
    Engine::UI::Button* closeButton = nullptr;
    Engine::SceneObject* banner = nullptr;
    Engine::UI::Button* bannerCloseButton = nullptr;
    Engine::SceneObject* notice = nullptr;

    // Seconds of the playing video still to go; 0 when none plays.
    float SecondsLeft() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CloseVideo();
    void CloseBanner();
    void ShowVideo(bool shown);

    bool playing = false;
    float played = 0.0f;
    int bannerShowsSeen = 0;
    bool bannerDismissed = false;
    int refusedSeen = 0;
    float noticeLeft = 0.0f;
};
