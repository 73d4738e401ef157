#include "Engine/Storage/BrowserStorage.h"

#include "Engine/Log.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <system_error>

namespace Engine
{

namespace
{
std::filesystem::path mounted;
std::string written; // what the folder looked like when the last write-back began

// Sizes and change times of every file: saving rewrites the database file, so any commit
// shows here.
std::string Signature()
{
    std::string signature;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(mounted, error))
    {
        if (!entry.is_regular_file(error)) continue;
        signature += entry.path().filename().string() + ":" + std::to_string(entry.file_size(error)) + ":" +
                     std::to_string(static_cast<long long>(entry.last_write_time(error).time_since_epoch().count())) + ";";
    }
    return signature;
}

EM_BOOL OnHidden(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    if (event->hidden) BrowserStorage::Flush();
    return EM_FALSE;
}
} // namespace

// The page's state lives on the JS side: 0 loading, 1 ready, 2 failed; `saving` and `again`
// keep one write-back in flight and remember one more asked for meanwhile.
EM_JS(void, StartMount, (const char* folder, int fresh), {
    var path = UTF8ToString(folder);
    var state = Module.railStorage = { state: 0, saving: false, again: false };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.error("[Storage] cannot mount " + path + ": " + e);
        state.state = 2;
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) {
            console.error("[Storage] the browser's saves cannot be read: " + error);
            state.state = 2;
            return;
        }
        if (fresh) {
            FS.readdir(path).forEach(function(name) {
                if (name !== "." && name !== "..") FS.unlink(path + "/" + name);
            });
        }
        state.state = 1;
    });
});

EM_JS(int, MountState, (), { return Module.railStorage ? Module.railStorage.state : 0; });

EM_JS(void, WriteBack, (), {
    var state = Module.railStorage;
    if (!state || state.state !== 1) return;
    if (state.saving) { state.again = true; return; }
    state.saving = true;
    var write = function() {
        FS.syncfs(false, function(error) {
            if (error) console.error("[Storage] saves could not be written to the browser: " + error);
            if (state.again) { state.again = false; write(); return; }
            state.saving = false;
        });
    };
    write();
});

void BrowserStorage::Mount(const std::filesystem::path& folder, bool fresh)
{
    mounted = folder;
    // What the browser kept is gone only once the empty folder has been written back.
    written = fresh ? "(thrown away)" : "";
    StartMount(folder.c_str(), fresh ? 1 : 0);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnHidden);
}

BrowserStorage::State BrowserStorage::Current()
{
    switch (MountState())
    {
    case 1:
        return State::Ready;
    case 2:
        return State::Failed;
    default:
        return State::Loading;
    }
}

void BrowserStorage::SyncIfChanged()
{
    if (Current() != State::Ready) return;
    std::string now = Signature();
    if (now == written) return;
    written = std::move(now);
    WriteBack();
}

void BrowserStorage::Flush()
{
    written = Signature();
    WriteBack();
}

} // namespace Engine
