/*
 * Each frame, measures how far the current press has moved from where it began. Once that passes
 * magnitude, it raises one direction flag and ends the drag, so a press must be lifted and made
 * again to give another swipe.
 */
#include "Project Data/Game/Scripts/Global/Swipe.h"

#include "Engine/Input.h"
#include "Engine/UI/BackKey.h"

#include <cmath>

namespace Pomora::Orevane
{

void Swipe::Reset()
{
    isDragging = false;
    startTouch = glm::vec2(0.0f);
    swipeDelta = glm::vec2(0.0f);
}

bool Swipe::Held()
{
    return Engine::UI::BackKey::Any();
}

void Swipe::Update()
{
    swipeLeft = swipeRight = swipeTop = swipeBottom = false;
    if (Held())
    {
        // Dropping the drag here means a press begun before the hold cannot finish as a swipe
        // after it.
        Reset();
        return;
    }

    if (Engine::Input::GetMouseButtonDown(0))
    {
        isDragging = true;
        startTouch = Engine::Input::MousePosition();
    }
    else if (Engine::Input::GetMouseButtonUp(0))
        Reset();

    const bool touching = Engine::Input::TouchCount() > 0;
    if (touching)
    {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        if (touch.Phase() == Engine::TouchPhase::Began)
        {
            isDragging = true;
            startTouch = touch.Position();
        }
        else if (touch.Phase() == Engine::TouchPhase::Ended || touch.Phase() == Engine::TouchPhase::Canceled)
            Reset();
    }

    if (!isDragging) return;
    swipeDelta = glm::vec2(0.0f);
    if (touching)
        swipeDelta = Engine::Input::GetTouch(0).Position() - startTouch;
    else if (Engine::Input::GetMouseButton(0))
        swipeDelta = Engine::Input::MousePosition() - startTouch;

    // With magnitude 50, a drag of (30, 40) measures exactly 50 and is not yet a swipe; (30, 45)
    // is one, upward since 45 > 30. Equal axes count as vertical.
    if (std::hypot(swipeDelta.x, swipeDelta.y) <= static_cast<float>(magnitude)) return;
    if (std::abs(swipeDelta.x) > std::abs(swipeDelta.y))
        (swipeDelta.x > 0 ? swipeRight : swipeLeft) = true;
    else
        (swipeDelta.y > 0 ? swipeTop : swipeBottom) = true;
    Reset();
}

} // namespace Pomora::Orevane
