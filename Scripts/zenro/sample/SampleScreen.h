#pragma once

#include <memory>
#include <string>

// What the platform screens share.
namespace zenro::sample
{

// The line every platform screen writes when the back key goes down.
inline constexpr const char* BACK_KEY_LOG = "我是返回键￣ω￣";

// True on the frame the back key went down, after writing the back key's log line.
bool BackKeyDown();

// A screen as the listeners it starts see it. An answer can arrive after the player has left
// the screen; once the screen has gone the reference reads null and the answer is dropped,
// instead of writing into freed widgets.
template <class Screen> class ScreenRef
{
public:
    explicit ScreenRef(Screen* screen) : screen(std::make_shared<Screen*>(screen)) {}

    Screen* get() const { return *screen; }
    // Called by the screen when it is destroyed; every copy reads null from then on.
    void Release() const { *screen = nullptr; }

private:
    std::shared_ptr<Screen*> screen;
};

// A platform failure as the screens write it: the text of `key` with the decimal code for {0}
// and the message for {1}.
std::string Failure(const std::string& key, int code, const std::string& message);

} // namespace zenro::sample
