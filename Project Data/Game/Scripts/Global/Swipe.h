#pragma once

#include "Engine/Behaviour.h"

#include <glm/vec2.hpp>

namespace Pomora::Orevane
{

// Turns one press of a finger or the mouse into at most one of four swipe directions,
// recognised while the finger is still moving. The flags last one frame.
class Swipe : public Engine::Behaviour
{
public:
    int magnitude = 50;

    glm::vec2 SwipeDelta() const { return swipeDelta; }
    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }
    bool SwipeTop() const { return swipeTop; }
    bool SwipeBottom() const { return swipeBottom; }

    void Reset();
    void Update() override;

    // Whatever the player opened over the board (the store, the settings window, a video, the
    // leaderboard) holds swipes back while it is up, so the swipe that closes it moves no tile.
    static bool Held();

private:
    bool swipeLeft = false;
    bool swipeRight = false;
    bool swipeTop = false;
    bool swipeBottom = false;
    bool isDragging = false;
    glm::vec2 startTouch{0.0f};
    glm::vec2 swipeDelta{0.0f};
};

} // namespace Pomora::Orevane
