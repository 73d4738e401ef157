/*
 * Keeps a stack of open things with their closing callbacks. The first opening registers a frame
 * service, which on Escape pops the newest entry and runs its callback.
 */
#include "Engine/UI/BackKey.h"

#include "Engine/FrameServices.h"
#include "Engine/Input.h"

#include <utility>
#include <vector>

namespace Engine::UI
{

namespace
{
struct Entry
{
    const void* owner;
    std::function<void()> close;
};

std::vector<Entry>& Stack()
{
    static std::vector<Entry> stack;
    return stack;
}

void Process()
{
    if (Stack().empty() || !Input::GetKeyDown(Key::Escape)) return;
    // Taken off first: closing may open something else, or say it closed.
    Entry top = std::move(Stack().back());
    Stack().pop_back();
    top.close();
}
} // namespace

void BackKey::Opened(const void* owner, std::function<void()> close)
{
    // Removing the old entry first leaves one per owner: with A and B open, opening A again gives
    // B, A.
    Closed(owner);
    Stack().push_back({owner, std::move(close)});
    if (!FrameServices::IsRegistered("back key"))
        FrameServices::Register("back key", [](const FrameTime&) { Process(); });
}

void BackKey::Closed(const void* owner)
{
    std::erase_if(Stack(), [owner](const Entry& entry) { return entry.owner == owner; });
}

bool BackKey::Any()
{
    return !Stack().empty();
}

} // namespace Engine::UI
