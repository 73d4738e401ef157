/*
 * Holds save objects in memory and mirrors their fields into two database tables. Stored rows are
 * read once into shared state; Adopt fills a new object from them, and from then on Save compares
 * a snapshot of each object with the values last written and stores only the differences, in one
 * transaction. Describe serves both directions, with Reader writing into the object and Snapshot
 * copying out of it. EnsureLoaded has to run before an object is adopted, or its stored values
 * would be missed.
 */
#include "Core/Save/SaveController.h"

#include "Engine/FrameServices.h"
#include "Engine/Log.h"
#include "Engine/Storage/Storage.h"

#include <limits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Core
{
namespace
{
// monostate: not in the file yet.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
using Fields = std::vector<std::pair<std::string, Value>>;

struct Entry
{
    int hash;
    std::string name;
    // Held by pointer, so the address handed out stays valid when the entries vector grows.
    std::unique_ptr<ISaveObject> object;
    // The fields as the last successful write left them, in Describe order; empty when nothing of
    // this object is in the file, and monostate for a field that must be written again.
    Fields written;
};

struct State
{
    bool initialised = false;
    bool loaded = false;
    bool autoSave = false;
    float interval = -1.0f;
    float sinceWrite = 0.0f;
    bool failureReported = false;
    bool notKeptNotice = false;
    // Rows from the file still waiting for their object, by hash; Adopt removes the ones it uses.
    std::unordered_map<int, Fields> stored;
    std::vector<Entry> entries;
    std::vector<std::unique_ptr<ISaveObject>> detached;
    Fields current;
};

State& Store()
{
    static State state;
    return state;
}

const Value* Lookup(const Fields& fields, std::string_view name)
{
    for (const auto& [field, value] : fields)
        if (field == name) return &value;
    return nullptr;
}

// Fills an object from stored values; a value of the wrong kind keeps the initial one.
class Reader final : public SaveFields
{
public:
    explicit Reader(const Fields& fields) : fields(fields) {}

    void Field(std::string_view name, int& value) override
    {
        // A stored number outside the int range, such as 3000000000, leaves the initial value
        // instead of wrapping.
        const auto* stored = Integer(name);
        if (stored && *stored >= std::numeric_limits<int>::min() &&
            *stored <= std::numeric_limits<int>::max())
            value = static_cast<int>(*stored);
    }
    void Field(std::string_view name, bool& value) override
    {
        if (const auto* stored = Integer(name)) value = *stored != 0;
    }
    void Field(std::string_view name, float& value) override
    {
        const Value* stored = Lookup(fields, name);
        if (!stored) return;
        if (const auto* real = std::get_if<double>(stored)) value = static_cast<float>(*real);
        if (const auto* integer = std::get_if<std::int64_t>(stored)) value = static_cast<float>(*integer);
    }
    void Field(std::string_view name, std::string& value) override
    {
        const Value* stored = Lookup(fields, name);
        if (const auto* text = stored ? std::get_if<std::string>(stored) : nullptr) value = *text;
    }

private:
    const std::int64_t* Integer(std::string_view name) const
    {
        const Value* stored = Lookup(fields, name);
        return stored ? std::get_if<std::int64_t>(stored) : nullptr;
    }

    const Fields& fields;
};

// Takes an object's current values, reusing the buffers of the previous frame.
class Snapshot final : public SaveFields
{
public:
    explicit Snapshot(Fields& fields) : fields(fields) {}

    void Field(std::string_view name, int& value) override { Put(name, std::int64_t{value}); }
    void Field(std::string_view name, bool& value) override { Put(name, std::int64_t{value ? 1 : 0}); }
    void Field(std::string_view name, float& value) override { Put(name, double{value}); }
    void Field(std::string_view name, std::string& value) override
    {
        Value& slot = Slot(name);
        if (auto* text = std::get_if<std::string>(&slot))
            text->assign(value);
        else
            slot = value;
    }
    // Drops what a longer earlier object left in the shared buffer; after one with three fields,
    // one with a single field would otherwise keep two foreign ones.
    void Finish() { fields.resize(count); }

private:
    void Put(std::string_view name, Value value) { Slot(name) = std::move(value); }
    Value& Slot(std::string_view name)
    {
        if (count == fields.size()) fields.emplace_back();
        auto& [field, value] = fields[count++];
        if (field != name) field.assign(name);
        return value;
    }

    Fields& fields;
    std::size_t count = 0;
};

void TakeSnapshot(ISaveObject& object, Fields& fields)
{
    Snapshot snapshot(fields);
    object.Describe(snapshot);
    snapshot.Finish();
}

Engine::Database& Tables()
{
    return Engine::Storage::Tables(
        {"CREATE TABLE save_names (hash INTEGER PRIMARY KEY, name TEXT NOT NULL)",
         "CREATE TABLE save_fields (hash INTEGER NOT NULL, field TEXT NOT NULL, value,"
         " PRIMARY KEY (hash, field)) WITHOUT ROWID"});
}

void EnsureLoaded()
{
    State& state = Store();
    if (state.loaded) return;
    // Saves that could not be opened (a busy file) leave nothing to write back either.
    Engine::Database& database = Tables();
    state.loaded = true;
    state.notKeptNotice = database.IsInMemory();
    Engine::Statement rows = database.Prepare("SELECT hash, field, value FROM save_fields");
    while (rows.Step())
    {
        Value value;
        switch (rows.ColumnType(2))
        {
        case Engine::Statement::Type::Integer:
            value = rows.ColumnInteger(2);
            break;
        case Engine::Statement::Type::Real:
            value = rows.ColumnReal(2);
            break;
        case Engine::Statement::Type::Text:
            value = rows.ColumnText(2);
            break;
        case Engine::Statement::Type::Null:
            // Continues the row loop, not just the switch: a null row is skipped and its field
            // keeps the initial value.
            continue;
        }
        state.stored[static_cast<int>(rows.ColumnInteger(0))].emplace_back(rows.ColumnText(1),
                                                                           std::move(value));
    }
}

void Clear()
{
    State& state = Store();
    Engine::Database& database = Tables();
    Engine::Database::Transaction transaction(database);
    database.Execute("DELETE FROM save_fields");
    database.Execute("DELETE FROM save_names");
    transaction.Commit();
    // Rows not yet claimed must go too, or a later Adopt would bring the cleared values back.
    state.stored.clear();
    // Objects already handed out keep their values; with nothing counted as written, the next Save
    // stores them in full.
    for (Entry& entry : state.entries)
        entry.written.clear();
}

bool Write(Engine::Database& database, const Entry& entry, const Fields& current)
{
    bool ok = true;
    // The name row goes in with an object's first write; one fetched by hash alone has no name to
    // record.
    if (entry.written.empty() && !entry.name.empty())
        ok = database.Prepare("INSERT OR REPLACE INTO save_names (hash, name) VALUES (?, ?)")
                 .Bind(1, std::int64_t{entry.hash})
                 .Bind(2, entry.name)
                 .Run();
    for (std::size_t i = 0; ok && i < current.size(); ++i)
    {
        const auto& [field, value] = current[i];
        // Unchanged fields are skipped. A monostate in written equals no snapshot value, so that
        // field is always written.
        if (i < entry.written.size() && entry.written[i].first == field && entry.written[i].second == value)
            continue;
        Engine::Statement insert =
            database.Prepare("INSERT OR REPLACE INTO save_fields (hash, field, value) VALUES (?, ?, ?)");
        insert.Bind(1, std::int64_t{entry.hash}).Bind(2, field);
        if (const auto* integer = std::get_if<std::int64_t>(&value)) insert.Bind(3, *integer);
        if (const auto* real = std::get_if<double>(&value)) insert.Bind(3, *real);
        if (const auto* text = std::get_if<std::string>(&value)) insert.Bind(3, *text);
        ok = insert.Run();
    }
    return ok;
}
} // namespace

void SaveController::Init(bool autoSave, bool clearSave, float overrideTime)
{
    State& state = Store();
    EnsureLoaded();
    if (clearSave) Clear();
    state.autoSave = autoSave;
    state.interval = overrideTime;
    state.sinceWrite = 0.0f;
    state.initialised = true;
    Engine::FrameServices::Register(
        "Core.Save", [](const Engine::FrameTime& time) { OnFrameEnd(time.unscaledDeltaTime); },
        Engine::FramePhase::EndOfFrame);
}

bool SaveController::IsInitialised()
{
    return Store().initialised;
}

ISaveObject* SaveController::Find(int hash)
{
    for (Entry& entry : Store().entries)
        if (entry.hash == hash) return entry.object.get();
    return nullptr;
}

ISaveObject* SaveController::Adopt(int hash, std::string_view name, std::unique_ptr<ISaveObject> object)
{
    State& state = Store();
    EnsureLoaded();
    Entry entry{hash, std::string(name), std::move(object), {}};
    auto stored = state.stored.find(hash);
    if (stored != state.stored.end())
    {
        Reader reader(stored->second);
        entry.object->Describe(reader);
        // Only what the file already holds, value for value, counts as written.
        TakeSnapshot(*entry.object, entry.written);
        // A boolean stored as 7 reads as true and snapshots as 1, and an integer 5 read into a
        // float snapshots as 5.0; both differ from the file, so they are marked for writing.
        for (auto& [field, value] : entry.written)
        {
            const Value* inFile = Lookup(stored->second, field);
            if (!inFile || *inFile != value) value = std::monostate{};
        }
        // Last, because the comparison above still reads these rows; from here the object holds
        // the values.
        state.stored.erase(stored);
    }
    state.entries.push_back(std::move(entry));
    return state.entries.back().object.get();
}

ISaveObject* SaveController::Detached(int hash, std::string_view name, std::unique_ptr<ISaveObject> object)
{
    std::string label = name.empty() ? std::to_string(hash) : std::string(name);
    Engine::Log::Error("[Save] " + label + " is already held as another kind of save object; this copy is not saved");
    // The caller still gets a usable object with initial values; keeping it here makes the pointer
    // last until Shutdown.
    Store().detached.push_back(std::move(object));
    return Store().detached.back().get();
}

bool SaveController::Save()
{
    State& state = Store();
    std::vector<std::pair<Entry*, Fields>> changes;
    for (Entry& entry : state.entries)
    {
        // Flush comes first, so that live state copied into the fields is part of this snapshot.
        entry.object->Flush();
        TakeSnapshot(*entry.object, state.current);
        if (state.current != entry.written) changes.emplace_back(&entry, state.current);
    }
    if (changes.empty()) return true;

    Engine::Database& database = Tables();
    Engine::Database::Transaction transaction(database);
    bool ok = transaction.IsOpen();
    // After the first failure the remaining entries are skipped and Commit is not reached.
    for (auto& [entry, current] : changes)
        ok = ok && Write(database, *entry, current);
    ok = ok && transaction.Commit();
    if (!ok)
    {
        // Logged once per streak of failures: a success clears the flag, so a retry every frame
        // does not flood the log.
        if (!state.failureReported)
        {
            Engine::Log::Error("[Save] Saving failed (" + database.LastError() +
                               "); the changes are kept for the next try");
            state.notKeptNotice = true;
        }
        state.failureReported = true;
        return false;
    }
    state.failureReported = false;
    // Only after the commit: a failed save leaves written as it was, and the next Save finds the
    // same differences again.
    for (auto& [entry, current] : changes)
        entry->written = std::move(current);
    return true;
}

void SaveController::OnFrameEnd(float unscaledDeltaTime)
{
    State& state = Store();
    if (!state.initialised || !state.autoSave) return;
    state.sinceWrite += unscaledDeltaTime;
    // With an interval of 5, frames add up until 5 seconds have passed; a negative interval never
    // returns here, so each frame is checked for changes.
    if (state.interval >= 0.0f && state.sinceWrite < state.interval) return;
    state.sinceWrite = 0.0f;
    Save();
}

bool SaveController::TakeNotKeptNotice()
{
    return std::exchange(Store().notKeptNotice, false);
}

void SaveController::Shutdown()
{
    State& state = Store();
    if (state.loaded) Save();
    // Destroys every object, detached ones included, and resets loaded, so the next use reads the
    // file again.
    state = State{};
    Engine::FrameServices::Unregister("Core.Save");
}

} // namespace Core
