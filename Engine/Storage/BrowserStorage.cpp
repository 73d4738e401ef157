#include "Engine/Storage/BrowserStorage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace Engine
{

namespace
{
EM_BOOL OnHidden(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    if (event->hidden) BrowserStorage::Flush();
    return EM_FALSE;
}
} // namespace

// The page's state lives on the JS side: 0 loading, 1 ready, 2 failed; `saving` and `again`
// keep one write-back in flight and remember one more asked for meanwhile; `written` is how
// the folder looked when the last one began.
EM_JS(void, StartMount, (const char* folder, int fresh), {
    var path = UTF8ToString(folder);
    var state = Module.railStorage = { state: 0, path: path, saving: false, again: false, written: "" };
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
            // What the browser kept is gone only once the empty folder has been written back.
            state.written = "(thrown away)";
        } else {
            state.written = Module.railStorageStamp();
        }
        state.state = 1;
    });
});

EM_JS(int, MountState, (), { return Module.railStorage ? Module.railStorage.state : 0; });

// Names, sizes and change times to the millisecond of every file: saving rewrites the
// database file, so any commit shows here (the C library's file times are whole seconds).
EM_JS(void, DefineStamp, (), {
    Module.railStorageStamp = function() {
        var path = Module.railStorage.path;
        return FS.readdir(path).filter(function(name) { return name !== "." && name !== ".."; })
            .map(function(name) {
                var stat = FS.stat(path + "/" + name);
                return name + ":" + stat.size + ":" + stat.mtime.getTime();
            }).join(";");
    };
});

EM_JS(void, WriteBack, (int always), {
    var state = Module.railStorage;
    if (!state || state.state !== 1) return;
    var stamp = Module.railStorageStamp();
    if (!always && stamp === state.written) return;
    state.written = stamp;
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
    DefineStamp();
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
    WriteBack(0);
}

void BrowserStorage::Flush()
{
    WriteBack(1);
}

} // namespace Engine
