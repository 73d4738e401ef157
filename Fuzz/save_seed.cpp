// Writes FOLDER/saves.db as a game leaves it after a little play.
#include "Core/Save/SaveController.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Engine/Storage/Storage.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 64;
    Engine::Storage::SetFolder(argv[1]);
    Core::SaveController::Init(true, false, -1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(12);
    Core::SaveController::GetSaveObject<Core::SimpleStringSave>("Store Type: Environment")->SetValue("skin_2");
    Engine::PersistentStorage::SetString("mynnn", "Ann");
    Core::SaveController::Shutdown();
    // One file, no journal beside it, so the seed is the whole save.
    Engine::Storage::Database().Execute("PRAGMA journal_mode = DELETE");
    Engine::Storage::Close();
    return 0;
}
