/*
 * Reads one pointer per frame, from the mouse or the first touch, and passes it through Begin,
 * Move and End. They share a single state object: Begin picks the pressed control and the scroll
 * view by raycast, Move may turn the press into a drag, and End clicks or just releases. The state
 * holds raw pointers, so a component must be passed to Forget before it is destroyed.
 */
#include "Engine/UI/PointerRouter.h"

#include "Engine/FrameServices.h"
#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/CanvasWalk.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"

#include <algorithm>

namespace Engine::UI
{

class PointerRouterState
{
public:
    static PointerRouterState& Get()
    {
        static PointerRouterState state;
        return state;
    }

    void Process();
    // Clears the pointers directly, since SetPressed would write to the component that is going
    // away. Losing the scroll view also ends its drag.
    void Forget(const Component* component)
    {
        if (pressed_ == component) pressed_ = nullptr;
        if (scroll_ == component)
        {
            scroll_ = nullptr;
            dragging_ = false;
        }
        if (focus_ == component) focus_ = nullptr;
    }

    InputField* focus_ = nullptr;

private:
    void Begin(const Scene& scene, glm::vec2 position);
    void Move(glm::vec2 position);
    void End(const Scene& scene, glm::vec2 position, bool canceled);
    // The control's own flag is set only if it is interactable, but the pointer is kept either
    // way, so End can still deliver a click to a control that refuses it.
    void SetPressed(Selectable* selectable)
    {
        if (pressed_) pressed_->pressed_ = false;
        pressed_ = selectable;
        if (pressed_) pressed_->pressed_ = pressed_->IsInteractable();
    }

    Selectable* pressed_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    bool active_ = false;
    bool dragging_ = false;
    glm::vec2 start_{0.0f};
    glm::vec2 last_{0.0f};
};

namespace
{
template <class T> T* FindUp(SceneObject* object)
{
    for (SceneObject* o = object; o; o = o->Parent())
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

ScrollRect* ScrollUp(SceneObject* object)
{
    // A disabled scroll view is passed over, so an enabled one further up can take the drag.
    for (SceneObject* o = object; o; o = o->Parent())
        if (ScrollRect* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            return scroll;
    return nullptr;
}

// A press has to travel this far before it counts as a drag: about a twentieth of an inch.
float DragThreshold()
{
    // The floor of 10 pixels holds up to 200 dpi; at 400 dpi the distance is 20.
    return std::max(10.0f, Screen::Dpi() * 0.05f);
}
} // namespace

void PointerRouterState::Begin(const Scene& scene, glm::vec2 position)
{
    SceneObject* hit = PointerRouter::Raycast(scene, position);
    Selectable* selectable = FindUp<Selectable>(hit);
    // Pressing the field being edited keeps its focus; a press on anything else, or on nothing,
    // ends it.
    if (focus_ && focus_ != selectable) focus_->DeactivateInputField();
    SetPressed(selectable);
    if (selectable && selectable->IsInteractable()) selectable->OnPointerDown();
    // Searched from the hit object rather than the control, so a press on a button inside a list
    // can still become a drag of the list.
    scroll_ = ScrollUp(hit);
    active_ = true;
    dragging_ = false;
    start_ = last_ = position;
}

void PointerRouterState::Move(glm::vec2 position)
{
    if (scroll_ && !dragging_ && glm::distance(position, start_) > DragThreshold())
    {
        dragging_ = true;
        SetPressed(nullptr); // dragging a list is not pressing the button it began on
    }
    // Only the movement since the last frame is passed on, so the content does not jump by the
    // whole threshold when the drag starts.
    if (dragging_ && scroll_ && position != last_) scroll_->OnDrag(position - last_);
    last_ = position;
}

void PointerRouterState::End(const Scene& scene, glm::vec2 position, bool canceled)
{
    if (dragging_ && scroll_) scroll_->OnEndDrag();
    if (Selectable* pressed = pressed_; pressed && !canceled && !dragging_)
    {
        // Cleared before the click because the handler may destroy the control, and the later
        // SetPressed call would then write to it.
        SetPressed(nullptr);
        if (pressed->ClicksWherever() || FindUp<Selectable>(PointerRouter::Raycast(scene, position)) == pressed)
            pressed->OnPointerClick();
    }
    SetPressed(nullptr);
    scroll_ = nullptr;
    active_ = dragging_ = false;
}

void PointerRouterState::Process()
{
    const Scene& scene = SceneManager::CurrentScene();
    // The mouse when it is in use, else the first finger. Phones report a finger as both.
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0),
         held = Input::GetMouseButton(0);
    bool canceled = false;
    glm::vec2 position = Input::MousePosition();
    if (!down && !up && !held && Input::TouchCount() > 0)
    {
        const Touch touch = Input::GetTouch(0);
        position = touch.Position();
        down = touch.Phase() == TouchPhase::Began;
        canceled = touch.Phase() == TouchPhase::Canceled;
        // A canceled touch also counts as up, so End resets the state, but it does not click.
        up = touch.Phase() == TouchPhase::Ended || canceled;
        held = !up;
    }
    // The wheel scrolls the view under the pointer, unless a drag holds one already.
    if (const glm::vec2 wheel = Input::MouseScrollDelta(); wheel != glm::vec2(0.0f) && !dragging_)
        if (ScrollRect* scroll = ScrollUp(PointerRouter::Raycast(scene, Input::MousePosition())))
            scroll->OnScroll(wheel);
    if (down) Begin(scene, position);
    // Runs on the release frame too, so a last long movement becomes a drag before End decides
    // whether to click.
    if (active_ && (held || up)) Move(position);
    if (active_ && up) End(scene, position, canceled);
}

void PointerRouter::Install()
{
    if (!FrameServices::IsRegistered("UI pointer"))
        FrameServices::Register("UI pointer", [](const FrameTime&) { PointerRouterState::Get().Process(); });
}

void PointerRouter::Process()
{
    PointerRouterState::Get().Process();
}

SceneObject* PointerRouter::Raycast(const Scene& scene, glm::vec2 point)
{
    // The walk follows drawing order, so each later match replaces the one beneath it and the last
    // one standing is topmost.
    SceneObject* top = nullptr;
    WalkCanvases(scene,
                 [&](const UiNode& node)
                 {
                     if (!node.blocksRaycasts || (node.clipped && !node.clip.Contains(point))) return;
                     for (const Graphic* graphic : node.object.GetComponents<Graphic>())
                         if (graphic->RaycastTarget() && graphic->Enabled() &&
                             graphic->GetRectTransform().ContainsWorldPoint(point))
                         {
                             top = &node.object;
                             return;
                         }
                 });
    return top;
}

void PointerRouter::SetFocus(InputField* field)
{
    PointerRouterState& state = PointerRouterState::Get();
    if (state.focus_ && state.focus_ != field)
    {
        InputField* previous = state.focus_;
        // Cleared before the call, so a SetFocus made from inside it finds no field left to
        // deactivate and cannot recurse.
        state.focus_ = nullptr;
        previous->DeactivateInputField();
    }
    state.focus_ = field;
}

void PointerRouter::Forget(const Component* component)
{
    PointerRouterState::Get().Forget(component);
}

} // namespace Engine::UI
