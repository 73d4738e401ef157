#pragma once

#include <glm/glm.hpp>
#include <string>

namespace Engine
{

enum class Key
{
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

class Touch
{
public:
    Touch() = default;
    Touch(int fingerId, glm::vec2 position, glm::vec2 delta, TouchPhase phase)
        : fingerId_(fingerId), position_(position), delta_(delta), phase_(phase)
    {
    }
    int FingerId() const { return fingerId_; }
    glm::vec2 Position() const { return position_; }
    glm::vec2 DeltaPosition() const { return delta_; }
    TouchPhase Phase() const { return phase_; }

private:
    friend struct InputState;
    int fingerId_ = 0;
    glm::vec2 position_{0.0f};
    glm::vec2 delta_{0.0f};
    TouchPhase phase_ = TouchPhase::Began;
};

// What the player did, as of this frame. Positions are in pixels, origin bottom-left.
// "Down" and "Up" are true only in the frame the change arrived; both can be true at once.
namespace Input
{
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
glm::vec2 MousePosition();
// The wheel's and the touchpad's scrolling this frame, in notches of a mouse wheel: y up when
// rolled away from the player (towards the top of a list), x to the right.
glm::vec2 MouseScrollDelta();

int TouchCount();
// Throws std::out_of_range for a bad index.
Touch GetTouch(int index);

bool GetKeyDown(Key key);
bool GetKey(Key key);
bool GetKeyUp(Key key);
// Text typed this frame, UTF-8.
const std::string& InputString();
} // namespace Input

namespace Screen
{
int Width();
int Height();
float Dpi();
} // namespace Screen

} // namespace Engine
