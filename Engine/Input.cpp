/*
 * Turns raw events into the state that Input and Screen report for one frame. The InputFeed
 * functions append to a single queue, and BeginFrame clears what belonged to the last frame, then
 * replays the queue in order of arrival. Queries read the result, which stays put until the next
 * BeginFrame. Screen size skips the queue and applies at once, while focus changes are returned to
 * the caller instead of being stored. Everything lives in one InputState without locks, so feeding
 * and reading belong on the same thread.
 */
#include "Engine/InputFeed.h"

#include <array>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Engine
{

namespace
{
constexpr int kMouseButtons = 3;
// Count must stay the last enumerator, since it sizes the key table.
constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

struct MouseEvent
{
    int button;
    bool down;
};
struct MoveEvent
{
    glm::vec2 position;
};
struct WheelEvent
{
    glm::vec2 notches;
};
struct KeyChange
{
    Key key;
    bool down;
};
struct TextChange
{
    std::string text;
};
struct TouchChange
{
    int id;
    glm::vec2 position;
    TouchPhase phase;
};
struct FocusChange
{
    bool focused;
};
using QueuedEvent =
    std::variant<MouseEvent, MoveEvent, WheelEvent, KeyChange, TextChange, TouchChange, FocusChange>;

// held lasts across frames, while down and up are cleared by BeginFrame.
struct Edges
{
    bool held = false, down = false, up = false;

    // Only sets edges, so a press and release in one frame leave down and up both true and held
    // false. A repeated press while held sets down again.
    void Apply(bool pressed)
    {
        (pressed ? down : up) = true;
        held = pressed;
    }
};
} // namespace

// Kept out of the unnamed namespace because Touch names Engine::InputState as its friend, and
// ApplyTouch writes Touch's private fields.
struct InputState
{
    std::vector<QueuedEvent> queue;
    // Ends of touches that began in the same frame wait a frame, so Began is always seen.
    std::vector<QueuedEvent> carried;
    std::array<Edges, kMouseButtons> mouse{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 scroll{0.0f};
    std::array<Edges, kKeys> keys{};
    std::string text;
    std::vector<Touch> touches;
    int width = 540, height = 960;
    float dpi = 320.0f;

    Touch* FindTouch(int id)
    {
        for (Touch& t : touches)
            if (t.fingerId_ == id) return &t;
        return nullptr;
    }

    // Applies one touch event to the list. Events for a finger that is not listed are dropped, so
    // a touch can only start with Began. An end that has to wait is added to `later`.
    void ApplyTouch(const TouchChange& c, std::vector<QueuedEvent>& later)
    {
        Touch* t = FindTouch(c.id);
        if (c.phase == TouchPhase::Began)
        {
            // Ignoring a second Began keeps finger ids unique in the list, which FindTouch depends
            // on.
            if (t) return;
            touches.emplace_back(c.id, c.position, glm::vec2(0.0f), TouchPhase::Began);
            return;
        }
        if (!t) return;
        if (t->phase_ == TouchPhase::Began &&
            (c.phase == TouchPhase::Ended || c.phase == TouchPhase::Canceled))
        {
            // If Began and Ended arrive together, this frame shows Began and the end is replayed
            // next frame, when the phase has become Stationary.
            later.push_back(c);
            return;
        }
        // A finished touch stays listed until the next BeginFrame, but nothing changes it any
        // more.
        if (t->phase_ == TouchPhase::Ended || t->phase_ == TouchPhase::Canceled) return;
        if (c.phase == TouchPhase::Moved)
        {
            // Adds up over the frame: moves from 10 to 14 and then to 20 give a delta of 10. A
            // touch that began this frame moves too, but keeps the phase Began.
            t->delta_ += c.position - t->position_;
            t->position_ = c.position;
            if (t->phase_ != TouchPhase::Began) t->phase_ = TouchPhase::Moved;
            return;
        }
        // Only Ended brings a real position. TouchCanceled queues a zero one, so a cancelled touch
        // keeps its last place.
        if (c.phase == TouchPhase::Ended)
        {
            t->delta_ += c.position - t->position_;
            t->position_ = c.position;
        }
        t->phase_ = c.phase;
    }
};

namespace
{
InputState& State()
{
    static InputState state;
    return state;
}

// An unknown button gets a shared set of edges that are all false, so callers need no range check.
// KeyEdges does the same for keys.
const Edges& Mouse(int button)
{
    static const Edges none;
    return button >= 0 && button < kMouseButtons ? State().mouse[static_cast<std::size_t>(button)] : none;
}

const Edges& KeyEdges(Key key)
{
    const auto i = static_cast<std::size_t>(key);
    static const Edges none;
    return i < kKeys ? State().keys[i] : none;
}
} // namespace

bool Input::GetMouseButtonDown(int button)
{
    return Mouse(button).down;
}
bool Input::GetMouseButton(int button)
{
    return Mouse(button).held;
}
bool Input::GetMouseButtonUp(int button)
{
    return Mouse(button).up;
}
glm::vec2 Input::MousePosition()
{
    return State().mousePosition;
}
glm::vec2 Input::MouseScrollDelta()
{
    return State().scroll;
}
int Input::TouchCount()
{
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index)
{
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range");
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(Key key)
{
    return KeyEdges(key).down;
}
bool Input::GetKey(Key key)
{
    return KeyEdges(key).held;
}
bool Input::GetKeyUp(Key key)
{
    return KeyEdges(key).up;
}
// Refers to the live text, which BeginFrame clears, so copy it to keep it longer than the frame.
const std::string& Input::InputString()
{
    return State().text;
}

int Screen::Width()
{
    return State().width;
}
int Screen::Height()
{
    return State().height;
}
float Screen::Dpi()
{
    return State().dpi;
}

void InputFeed::MouseMove(glm::vec2 position)
{
    State().queue.emplace_back(MoveEvent{position});
}
void InputFeed::MouseButtonEvent(int button, bool down)
{
    State().queue.emplace_back(MouseEvent{button, down});
}
void InputFeed::MouseWheel(glm::vec2 notches)
{
    State().queue.emplace_back(WheelEvent{notches});
}
void InputFeed::KeyEvent(Key key, bool down)
{
    State().queue.emplace_back(KeyChange{key, down});
}
void InputFeed::TextEvent(const std::string& utf8)
{
    State().queue.emplace_back(TextChange{utf8});
}
void InputFeed::TouchBegan(int id, glm::vec2 p)
{
    State().queue.emplace_back(TouchChange{id, p, TouchPhase::Began});
}
void InputFeed::TouchMoved(int id, glm::vec2 p)
{
    State().queue.emplace_back(TouchChange{id, p, TouchPhase::Moved});
}
void InputFeed::TouchEnded(int id, glm::vec2 p)
{
    State().queue.emplace_back(TouchChange{id, p, TouchPhase::Ended});
}
void InputFeed::TouchCanceled(int id)
{
    State().queue.emplace_back(TouchChange{id, {}, TouchPhase::Canceled});
}
void InputFeed::FocusEvent(bool focused)
{
    State().queue.emplace_back(FocusChange{focused});
}

void InputFeed::SetScreenSize(int width, int height, float dpi)
{
    State().width = width;
    State().height = height;
    State().dpi = dpi;
}

InputFeed::FrameChanges InputFeed::BeginFrame()
{
    InputState& s = State();
    for (Edges& e : s.mouse)
        e.down = e.up = false;
    for (Edges& e : s.keys)
        e.down = e.up = false;
    s.text.clear();
    s.scroll = glm::vec2(0.0f);
    // Touches that finished last frame go only now, having been visible for that whole frame.
    std::erase_if(s.touches, [](const Touch& t)
                  { return t.Phase() == TouchPhase::Ended || t.Phase() == TouchPhase::Canceled; });
    // Must come before the events are applied: ApplyTouch takes the phase Began to mean that the
    // touch started in this frame.
    for (Touch& t : s.touches)
        t = Touch(t.FingerId(), t.Position(), glm::vec2(0.0f), TouchPhase::Stationary);

    // Carried ends are older than anything in the queue, so they go first. Moving them out also
    // lets ApplyTouch refill s.carried while the loop walks a separate vector.
    std::vector<QueuedEvent> events = std::move(s.carried);
    s.carried.clear();
    for (QueuedEvent& e : s.queue)
        events.push_back(std::move(e));
    s.queue.clear();

    // Keeps every focus change in order, so losing and regaining focus within one frame reports
    // false, then true.
    FrameChanges changes;
    for (const QueuedEvent& e : events)
    {
        if (auto* m = std::get_if<MouseEvent>(&e))
        {
            // Buttons outside the table are dropped silently, as are unknown keys below.
            if (m->button >= 0 && m->button < kMouseButtons)
                s.mouse[static_cast<std::size_t>(m->button)].Apply(m->down);
        }
        else if (auto* mv = std::get_if<MoveEvent>(&e))
            s.mousePosition = mv->position;
        else if (auto* w = std::get_if<WheelEvent>(&e))
            s.scroll += w->notches;
        else if (auto* k = std::get_if<KeyChange>(&e))
        {
            const auto i = static_cast<std::size_t>(k->key);
            if (i < kKeys) s.keys[i].Apply(k->down);
        }
        else if (auto* t = std::get_if<TextChange>(&e))
            s.text += t->text;
        else if (auto* tc = std::get_if<TouchChange>(&e))
            s.ApplyTouch(*tc, s.carried);
        else if (auto* f = std::get_if<FocusChange>(&e))
            changes.focus.push_back(f->focused);
    }
    return changes;
}

void InputFeed::Reset()
{
    // Also discards events still queued or carried, releases held keys and buttons, and restores
    // the default screen of 540 by 960 at 320 dpi.
    State() = InputState{};
}

} // namespace Engine
