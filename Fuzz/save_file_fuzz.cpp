// Any bytes as the save file: the store opens it (or keeps it aside), reads what it can, plays a
// frame that changes a value and writes it, and never crashes.
#include "Core/Save/SaveController.h"
#include "Engine/Log.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Engine/Storage/Storage.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
// The save folder of this run, gone again when the fuzzer exits.
struct Scratch
{
    // In memory where the system offers it: the disk's flushes would slow every input tenfold.
    std::filesystem::path path = (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                              : std::filesystem::temp_directory_path()) /
                                 ("rail-save-fuzz-" + std::to_string(::getpid()));
    ~Scratch()
    {
        Engine::Storage::Close();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& Folder()
{
    static const Scratch scratch;
    return scratch.path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / Engine::Storage::FileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Engine::Log::SetEcho(false);
    Engine::Log::Clear();
    Engine::Storage::SetFolder(Folder());
    try
    {
        Core::SaveController::Init(true, false, -1.0f);
        auto* level = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number");
        auto* name = Core::SaveController::GetSaveObject<Core::SimpleStringSave>("Store Type: Environment");
        level->SetValue(level->Value() / 2 + 1);
        name->SetValue(name->Value().substr(0, 8) + "x");
        Engine::PersistentStorage::GetString("mynnn");
        Core::SaveController::OnFrameEnd(0.016f);
    }
    catch (const Engine::StorageInUseError&)
    {
        // A file that stays busy stops the game, untouched: an answer too.
    }
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
    return 0;
}
