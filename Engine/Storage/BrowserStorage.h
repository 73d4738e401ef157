#pragma once

#include <filesystem>

namespace Engine
{

// The save folder of the page: memory the game reads and writes as files, kept by the browser
// in IndexedDB. The browser's side is loaded once before the game starts, and written back
// whenever the files changed, between frames, so what it keeps is always a whole commit.
namespace BrowserStorage
{
enum class State
{
    Loading,
    Ready,
    Failed, // no IndexedDB (a private window may refuse it): saves last as long as the page
};

// Mounts the folder and starts loading what the browser kept; `fresh` throws that away first.
void Mount(const std::filesystem::path& folder, bool fresh);
State Current();
// Once a frame: starts writing back when a file changed since the last write began.
void SyncIfChanged();
// Now, whatever changed (the page is being hidden or closed).
void Flush();
} // namespace BrowserStorage

} // namespace Engine
