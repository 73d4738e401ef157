#pragma once

#include "Engine/Behaviour.h"

#include <deque>
#include <string>

namespace Scenes
{
// A phone shows the platform's short notices (toasts) itself; on desktop the stand-in platform
// hands them over and they appear for a moment near the bottom of whatever scene is up, one
// after another. Nothing happens until the Java VM runs, so plain play never starts it.
void ShowPlatformToasts();

// Shows notices one at a time, then removes itself.
class PlatformToast : public Engine::Behaviour
{
public:
    static constexpr float SHORT_SECONDS = 2.0f;
    static constexpr float LONG_SECONDS = 3.5f;

    void Queue(std::string text, float seconds);
    void Update() override;

private:
    void ShowNext();

    struct Notice
    {
        std::string text;
        float seconds;
    };
    std::deque<Notice> waiting;
    float left = 0.0f;
    bool showing = false;
};
} // namespace Scenes
