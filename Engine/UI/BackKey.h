#pragma once

#include <functional>

namespace Engine::UI
{

// The back key (Escape, a phone's back button) closes the topmost thing the player opened: each
// popup, page or video says when it opens and when it closes, and a press of the key closes the
// one opened last, once. With nothing open the key is left to whoever reads it.
namespace BackKey
{
// Opening again moves the owner to the top with its new way of closing.
void Opened(const void* owner, std::function<void()> close);
// Closed by itself or by the key; closing what is not open does nothing.
void Closed(const void* owner);
// Whether anything is open, so the key would close it.
bool Any();
} // namespace BackKey

} // namespace Engine::UI
