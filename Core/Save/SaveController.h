#pragma once

#include "Core/Save/SaveObject.h"
#include "Core/Utils/StringHash.h"

#include <memory>
#include <string_view>

namespace Core
{

// The save-object store. Objects are fetched by name (or by the StringHash of a name), created
// with their initial values when nothing is stored, and stay owned by the store. With automatic
// saving on, what changed is written at the end of the frame in one transaction.
class SaveController
{
public:
    // overrideTime: seconds between automatic writes; negative writes at the end of every frame
    // that changed something.
    static void Init(bool autoSave, bool clearSave = false, float overrideTime = -1.0f);
    static bool IsInitialised();

    template <class T> static T* GetSaveObject(std::string_view name)
    {
        return Get<T>(StringHash(name), name);
    }
    template <class T> static T* GetSaveObject(int hash) { return Get<T>(hash, {}); }

    // Writes every change now; false when the write failed (the changes stay pending).
    static bool Save();
    // Runs once at the end of every frame.
    static void OnFrameEnd(float unscaledDeltaTime);
    // Writes what is pending and forgets every object: pointers handed out become invalid.
    static void Shutdown();
    // True once for each time the store found this run's progress will not be kept (the saves
    // could only be opened in memory, or writing them began to fail), so the screen can say so.
    static bool TakeNotKeptNotice();

private:
    template <class T> static T* Get(int hash, std::string_view name)
    {
        if (ISaveObject* found = Find(hash))
        {
            if (T* typed = dynamic_cast<T*>(found)) return typed;
            return static_cast<T*>(Detached(hash, name, std::make_unique<T>()));
        }
        return static_cast<T*>(Adopt(hash, name, std::make_unique<T>()));
    }

    static ISaveObject* Find(int hash);
    static ISaveObject* Adopt(int hash, std::string_view name, std::unique_ptr<ISaveObject> object);
    static ISaveObject* Detached(int hash, std::string_view name, std::unique_ptr<ISaveObject> object);
};

} // namespace Core
