#include "Engine/Platform/BrowserCanvas.h"

#include "Engine/InputFeed.h"
#include "Engine/Platform/DomKeys.h"

#include <emscripten/html5.h>

#include <cmath>

namespace Engine::Platform
{

namespace
{
// Touches, not the mouse events the browser would make up from them, and no page scrolling.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data)
{
    auto& canvas = *static_cast<BrowserCanvas*>(data);
    for (int i = 0; i < event->numTouches; ++i)
    {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const int finger = canvas.Fingers().IndexOf(touch.identifier);
        const glm::vec2 at = canvas.ToScreen(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
        switch (type)
        {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            InputFeed::TouchBegan(finger, at);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            InputFeed::TouchMoved(finger, at);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            InputFeed::TouchEnded(finger, at);
            canvas.Fingers().Release(touch.identifier);
            break;
        default:
            InputFeed::TouchCanceled(finger);
            canvas.Fingers().Release(touch.identifier);
            break;
        }
    }
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data)
{
    const auto& canvas = *static_cast<const BrowserCanvas*>(data);
    // The canvas fills the page from its top-left corner, so page points are canvas points.
    InputFeed::MouseMove(canvas.ToScreen(static_cast<double>(event->clientX), static_cast<double>(event->clientY)));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP)
    {
        // The browser counts left, middle, right; the engine left, right, middle.
        const int button = event->button == 0 ? 0 : event->button == 2 ? 1 : 2;
        InputFeed::MouseButtonEvent(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    }
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* data)
{
    // Ctrl with the wheel (a touchpad's pinch) is the browser's zoom.
    if (event->mouse.ctrlKey) return EM_FALSE;
    const auto& canvas = *static_cast<const BrowserCanvas*>(data);
    InputFeed::MouseMove(
        canvas.ToScreen(static_cast<double>(event->mouse.clientX), static_cast<double>(event->mouse.clientY)));
    InputFeed::MouseWheel(WheelNotches(event->deltaX, event->deltaY, event->deltaMode));
    // The page itself never scrolls.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*)
{
    const Key key = KeyForDomCode(event->code);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (key != Key::None && !event->repeat) InputFeed::KeyEvent(key, down);
    const std::string_view typed = down ? TypedText(event->key, event->ctrlKey || event->metaKey) : "";
    if (!typed.empty()) InputFeed::TextEvent(std::string(typed));
    // The browser keeps its own shortcuts (reload, zoom, tab switching).
    return key != Key::None || !typed.empty();
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*)
{
    InputFeed::FocusEvent(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}
} // namespace

std::unique_ptr<BrowserCanvas> BrowserCanvas::Open(const std::string& selector, std::string& error)
{
    std::unique_ptr<BrowserCanvas> canvas(new BrowserCanvas(selector));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE; // an opaque canvas: the page never shows through the board
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The browser multisamples the canvas itself, so the renderer draws straight into it.
    attributes.antialias = EM_TRUE;
    canvas->context_ = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (canvas->context_ <= 0)
    {
        error = "this browser cannot draw WebGL 2 on " + selector;
        return nullptr;
    }
    emscripten_webgl_make_context_current(canvas->context_);
    canvas->Update();
    canvas->Listen(true);
    return canvas;
}

BrowserCanvas::~BrowserCanvas()
{
    Listen(false);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Null handlers take the page's listeners away again.
void BrowserCanvas::Listen(bool on)
{
    const char* target = selector_.c_str();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    void* data = on ? this : nullptr;
    const em_touch_callback_func touch = on ? OnTouch : nullptr;
    const em_mouse_callback_func mouse = on ? OnMouse : nullptr;
    const em_key_callback_func key = on ? OnKey : nullptr;
    const em_wheel_callback_func wheel = on ? OnWheel : nullptr;
    const em_focus_callback_func focus = on ? OnFocus : nullptr;
    emscripten_set_touchstart_callback(target, data, EM_FALSE, touch);
    emscripten_set_touchmove_callback(target, data, EM_FALSE, touch);
    emscripten_set_touchend_callback(target, data, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(target, data, EM_FALSE, touch);
    // A drag that leaves the page still ends where the button is let go.
    emscripten_set_mousedown_callback(target, data, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(window, data, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(window, data, EM_FALSE, mouse);
    emscripten_set_wheel_callback(target, data, EM_FALSE, wheel);
    emscripten_set_keydown_callback(window, data, EM_FALSE, key);
    emscripten_set_keyup_callback(window, data, EM_FALSE, key);
    emscripten_set_focus_callback(window, data, EM_FALSE, focus);
    emscripten_set_blur_callback(window, data, EM_FALSE, focus);
}

void BrowserCanvas::Update()
{
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double density = emscripten_get_device_pixel_ratio();
    const glm::ivec2 drawable(std::max(1, static_cast<int>(std::lround(cssWidth * density))),
                              std::max(1, static_cast<int>(std::lround(cssHeight * density))));
    if (drawable == drawable_ && density == density_) return;
    drawable_ = drawable;
    density_ = density;
    emscripten_set_canvas_element_size(selector_.c_str(), drawable.x, drawable.y);
    // A CSS pixel is a 96th of an inch; the density says how many screen pixels it spans.
    InputFeed::SetScreenSize(drawable.x, drawable.y, static_cast<float>(96.0 * density));
}

glm::vec2 BrowserCanvas::ToScreen(double cssX, double cssY) const
{
    return WindowPointToScreen({static_cast<float>(cssX * density_), static_cast<float>(cssY * density_)},
                               drawable_, drawable_);
}

} // namespace Engine::Platform
