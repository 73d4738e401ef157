/*
 * Tests the save store on a real SQLite file in a temporary folder: when it writes, what survives
 * a restart, and what it does with a file it cannot use. Save objects are fetched by name or hash,
 * changed in memory, and written at a frame's end or by Save. Restart closes everything and opens
 * it again, so values read afterwards must come from the file. Some tests use their own SQLite
 * connection to see or change what is stored. The controller is always shut down before the
 * storage closes.
 */
#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Engine/Storage/Storage.h"
#include "Tests/Support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

// Each field described here is stored as a row of its own, which the row counts in the tests rely
// on.
struct ProductSave : Core::ISaveObject
{
    bool isUnlocked = false;
    int rewardedVideoWatchedAmount = 0;
    void Describe(Core::SaveFields& fields) override
    {
        fields.Field("isUnlocked", isUnlocked);
        fields.Field("rewardedVideoWatchedAmount", rewardedVideoWatchedAmount);
    }
};

// The defaults are neither empty nor zero, so a test can tell an object with nothing stored, which
// keeps them, from one that was overwritten with blanks.
struct ProfileSave : Core::ISaveObject
{
    std::string nick = "guest";
    float volume = 0.5f;
    // Left out of Describe, so it is not stored and starts from 0 in every new object.
    int flushes = 0;
    void Flush() override { ++flushes; }
    void Describe(Core::SaveFields& fields) override
    {
        fields.Field("nick", nick);
        fields.Field("volume", volume);
    }
};

class SaveStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests count the logged errors, so messages from an earlier test must not remain.
        Engine::Log::Clear();
        Engine::Log::SetEcho(false);
        // The folder is set before any test calls Init, so the saves land in the temporary folder.
        Engine::Storage::SetFolder(folder.Path());
    }
    void TearDown() override
    {
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
        Engine::Log::SetEcho(true);
    }

    // As if the game was closed and started again.
    void Restart(bool clearSave = false)
    {
        // Shutting down before closing lets the controller still reach the storage. The folder
        // stays set, so Init opens the same file again.
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
        Core::SaveController::Init(true, clearSave, -1.0f);
    }

    // Read behind the store's back, through a connection of our own.
    int StoredFields()
    {
        sqlite3* db = nullptr;
        // Read only, so the check can neither create the file nor change it.
        sqlite3_open_v2(Engine::Storage::File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        // Stays -1 when the file or the table cannot be read, which sets that apart from the 0 of
        // an empty table.
        int count = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM save_fields", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        // Finalizing a null statement does nothing, so a failed query can take the same way out.
        // The statement has to go first, because sqlite3_close refuses while one is still open.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    // Matches only the start of the name, so the tests do not depend on what the store appends to
    // it.
    std::vector<std::filesystem::path> KeptAside()
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with("saves.db.unreadable-"))
                found.push_back(entry.path());
        return found;
    }

    TempFolder folder;
};

TEST_F(SaveStore, ObjectsOfEveryKindSurviveARestart)
{
    Core::SaveController::Init(true, false, -1.0f);
    auto* level = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number");
    auto* selected = Core::SaveController::GetSaveObject<Core::SimpleStringSave>("Store Type: Environment");
    auto* product = Core::SaveController::GetSaveObject<ProductSave>("Store Product:forest");
    // Fetched by hash here and by name after the restart, to show that both lead to the same
    // stored data.
    auto* profile = Core::SaveController::GetSaveObject<ProfileSave>(Core::StringHash("upgrades:Upgrade"));
    EXPECT_EQ(level->Value(), 0);
    EXPECT_EQ(selected->Value(), "");
    EXPECT_FALSE(product->isUnlocked);
    EXPECT_EQ(profile->nick, "guest");

    level->SetValue(20);
    selected->SetValue("desert");
    product->isUnlocked = true;
    product->rewardedVideoWatchedAmount = 3;
    // Text outside ASCII has to come back unchanged as well.
    profile->nick = "关卡";
    profile->volume = 0.25f;
    // With -1 as the override time a single frame end is enough to write, however short the frame.
    // It also flushes each object once, so an object can bring its fields up to date before they
    // are stored.
    Core::SaveController::OnFrameEnd(1.0f / 60.0f);
    EXPECT_EQ(profile->flushes, 1);

    Restart();
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 20);
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleStringSave>("Store Type: Environment")->Value(),
              "desert");
    auto* restored = Core::SaveController::GetSaveObject<ProductSave>("Store Product:forest");
    EXPECT_TRUE(restored->isUnlocked);
    EXPECT_EQ(restored->rewardedVideoWatchedAmount, 3);
    // Fetching by name and by the hash of the name reaches the same object.
    auto* byName = Core::SaveController::GetSaveObject<ProfileSave>("upgrades:Upgrade");
    EXPECT_EQ(byName, Core::SaveController::GetSaveObject<ProfileSave>(Core::StringHash("upgrades:Upgrade")));
    EXPECT_EQ(byName->nick, "关卡");
    EXPECT_FLOAT_EQ(byName->volume, 0.25f);
}

TEST_F(SaveStore, HashOfANameNeverChanges)
{
    // Objects fetched by hash are stored under it: a different hash would lose them.
    EXPECT_EQ(Core::StringHash("Level Number"), -588706874);
    EXPECT_EQ(Core::StringHash("Store Product:forest"), -2103329900);
    EXPECT_EQ(Core::StringHash(""), -2128831035);
}

TEST_F(SaveStore, AutomaticSavingWritesOnlyWhatChangedAtTheEndOfTheFrame)
{
    Core::SaveController::Init(true, false, -1.0f);
    auto* level = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number");
    auto* product = Core::SaveController::GetSaveObject<ProductSave>("Store Product:forest");
    level->SetValue(1);
    EXPECT_EQ(StoredFields(), 0) << "nothing is written before the frame ends";
    Core::SaveController::OnFrameEnd(0.016f);
    // One row for the level and two for the product, which is written even though it still holds
    // its defaults.
    EXPECT_EQ(StoredFields(), 3);

    // A second connection changes the stored value; an unchanged object is not written again.
    sqlite3* db = nullptr;
    sqlite3_open(Engine::Storage::File().c_str(), &db);
    // Puts 99 in all three rows while the objects in memory keep their old values, so any row the
    // store writes again will show.
    sqlite3_exec(db, "UPDATE save_fields SET value = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Only this field differs from what was last saved. After the next frame end its row holds 2,
    // while the rows of the level and of isUnlocked keep 99, and 99 reads back as true.
    product->rewardedVideoWatchedAmount = 2;
    Core::SaveController::OnFrameEnd(0.016f);

    Restart();
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 99);
    auto* restored = Core::SaveController::GetSaveObject<ProductSave>("Store Product:forest");
    EXPECT_EQ(restored->rewardedVideoWatchedAmount, 2);
    EXPECT_TRUE(restored->isUnlocked) << "the untouched field of a changed object keeps its stored value";
}

TEST_F(SaveStore, TheFrameLoopSavesAtTheEndOfEachFrame)
{
    Engine::HeadlessHost host;
    Engine::Log::SetEcho(false);
    Core::SaveController::Init(true, false, -1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(4);
    // OnFrameEnd is not called by the test here: the step of the host has to reach it.
    host.Step();
    EXPECT_EQ(StoredFields(), 1);
}

TEST_F(SaveStore, WithoutAutomaticSavingOnlyAnExplicitSaveWrites)
{
    // The first argument turns automatic saving off, so the frame end below writes nothing and the
    // row appears only after Save.
    Core::SaveController::Init(false, false, -1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(4);
    Core::SaveController::OnFrameEnd(0.016f);
    EXPECT_EQ(StoredFields(), 0);
    EXPECT_TRUE(Core::SaveController::Save());
    EXPECT_EQ(StoredFields(), 1);
}

TEST_F(SaveStore, OverrideTimeSpacesAutomaticWrites)
{
    // The override time is the least number of seconds between automatic writes, and frame times
    // add up towards it: 0.6 is short of 1.0, then 1.2 is past it.
    Core::SaveController::Init(true, false, 1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(4);
    Core::SaveController::OnFrameEnd(0.6f);
    EXPECT_EQ(StoredFields(), 0);
    Core::SaveController::OnFrameEnd(0.6f);
    EXPECT_EQ(StoredFields(), 1);
}

TEST_F(SaveStore, ClearSaveStartsFromInitialValues)
{
    Core::SaveController::Init(true, false, -1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(7);
    Engine::PersistentStorage::SetString("mynnn", "Ann");
    // True clears the saves while starting, so the level reads 0 and not 7.
    Restart(true);
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 0);
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn"), "Ann") << "persistent keys are not saves";
}

TEST_F(SaveStore, NamesNeverBecomeSql)
{
    // The quote, the bracket and the comment mark would end a statement and start another if names
    // were pasted into the SQL text. The value stored below tries the same.
    const std::string hostile = "x'); DROP TABLE save_fields; --\"";
    Core::SaveController::Init(true, false, -1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleStringSave>(hostile)->SetValue(
        "'; DELETE FROM save_names; --");
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(3);
    Core::SaveController::OnFrameEnd(0.016f);

    Restart();
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleStringSave>(hostile)->Value(),
              "'; DELETE FROM save_names; --");
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 3);
    // One row for each of the two objects, so the table and its contents are intact.
    EXPECT_EQ(StoredFields(), 2);
}

TEST_F(SaveStore, AnotherKindUnderTheSameNameIsRefusedWithoutHarm)
{
    Core::SaveController::Init(true, false, -1.0f);
    auto* level = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number");
    level->SetValue(5);
    // The caller gets a usable object of the kind it asked for and needs no null check, but this
    // object is not tied to the stored data: setting it to "five" leaves the 5 alone.
    auto* wrong = Core::SaveController::GetSaveObject<Core::SimpleStringSave>("Level Number");
    ASSERT_NE(wrong, nullptr);
    wrong->SetValue("five");
    EXPECT_TRUE(Engine::Log::Contains("Level Number is already held as another kind of save object"));
    // No frame has ended since the level was set, so the 5 reaches the file while Restart closes
    // the store.
    Restart();
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 5);
}

// One way to spoil the save file. A plain function pointer is enough, since both the free
// functions below and lambdas without captures convert to it.
struct UnreadableFile
{
    const char* what;
    void (*write)(const std::filesystem::path& file);
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// UnreadableFile. Without it a failure would print the raw bytes of the struct.
void PrintTo(const UnreadableFile& file, std::ostream* out)
{
    *out << file.what;
}

// Takes the folder, the teardown and the helpers from SaveStore, and runs its test once for each
// UnreadableFile.
class UnreadableSaveFile : public SaveStore, public ::testing::WithParamInterface<UnreadableFile>
{
};

TEST_P(UnreadableSaveFile, IsKeptAsideAndPlayStartsFresh)
{
    // The file has to be in place before Init, which is the first to open it as saves.
    GetParam().write(Engine::Storage::File());
    // Measured before the store sees the file, to compare with the one it sets aside.
    std::uintmax_t size = std::filesystem::file_size(Engine::Storage::File());

    Core::SaveController::Init(true, false, -1.0f);
    auto* level = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number");
    EXPECT_EQ(level->Value(), 0);
    // One error and no more: the file is reported once, and play goes on with a new one.
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(Engine::Log::Contains("kept as"));
    auto aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside[0]), size) << "the unreadable file is kept as it was";

    level->SetValue(2);
    Core::SaveController::OnFrameEnd(0.016f);
    Restart();
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 2);
    // Still the same single error, so the new file opened normally after the restart and was not
    // set aside in turn.
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 1);
}

void WriteText(const std::filesystem::path& file, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the full text is on disk when
    // the test measures the file.
    std::ofstream(file, std::ios::binary) << text;
}

// A valid SQLite database that belongs to something else. Opening it succeeds, so the store has to
// recognise by its contents that it is not a save file, and must not add its tables to it.
void ForeignDatabase(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ann');", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

// Our mark on the file, but a table of ours laid out by something else.
void OursLaidOutOtherwise(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The application id says the file is ours, but this save_fields has no value column, which
    // the store's own table has. The id alone is therefore not enough to accept a file.
    sqlite3_exec(db,
                 "PRAGMA application_id = 1382115692; CREATE TABLE save_fields (hash INTEGER, data BLOB);"
                 "INSERT INTO save_fields VALUES (1, x'00');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Starts from a real save file, so its beginning is genuine and only the later part is missing.
void DamagedSaves(const std::filesystem::path& file)
{
    Engine::Storage::Database().Execute("CREATE TABLE filler (x TEXT)");
    // Each row holds 200 random bytes as 400 hex digits, about 80,000 characters in all, so the
    // file spans many pages and halving it cuts into real data.
    for (int i = 0; i < 200; ++i)
        Engine::Storage::Database().Execute("INSERT INTO filler VALUES (hex(randomblob(200)))");
    // Closed first, so the file is complete and no connection holds it while it is cut.
    Engine::Storage::Close();
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// The what texts become part of the test names, so each has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSaveFile,
    ::testing::Values(UnreadableFile{"Garbage",
                                     [](const auto& file) { WriteText(file, std::string(3000, 'x')); }},
                      UnreadableFile{"TextWithASqliteHeader", [](const auto& file)
                                     { WriteText(file, "SQLite format 3" + std::string(200, '\1')); }},
                      UnreadableFile{"ForeignDatabase", ForeignDatabase},
                      UnreadableFile{"OursLaidOutOtherwise", OursLaidOutOtherwise},
                      UnreadableFile{"TruncatedSaves", DamagedSaves}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
