/*
 * Reads the upgrade list from a JSON file, checking each value before it is converted. The readers
 * are nested as the file is: Load calls ReadUpgrade for each entry, and that calls ReadStage for
 * each stage. Each passes down a path to its place in the file, so a Fault thrown at any depth
 * names the exact spot. Load turns it into an error text and returns nothing.
 */
#include "Extra Components/Modules/Upgrades/UpgradesDatabase.h"

#include "Extra Components/Modules/Upgrades/ExampleUpgrade.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace Pomora::Upgrades
{

namespace
{

using Json = nlohmann::json;

// A type of its own, so Load catches the readers' complaints and lets other exceptions through.
struct Fault : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Returns a reference into the parsed document, so it must not outlive that document. A missing
// price in the third stage of the first upgrade reads ".upgrades[0].stages[2].price: missing".
const Json& Member(const Json& object, const std::string& where, const char* key)
{
    if (!object.is_object()) throw Fault(where + ": not an object");
    const auto it = object.find(key);
    if (it == object.end()) throw Fault(where + "." + key + ": missing");
    return *it;
}

std::string Text(const Json& object, const std::string& where, const char* key)
{
    // An absent key counts as empty text. A value that is not an object falls through to Member,
    // which rejects it.
    if (object.is_object() && !object.contains(key)) return {};
    const Json& value = Member(object, where, key);
    if (!value.is_string()) throw Fault(where + "." + key + ": not a string");
    return value.get<std::string>();
}

UpgradeType Type(const Json& object, const std::string& where)
{
    const Json& value = Member(object, where, "type");
    // Names are compared through UpgradeTypeName, so the file and the save keys share one
    // spelling.
    for (UpgradeType type : {UpgradeType::None, UpgradeType::Upgrade})
        if (value.is_string() && value.get<std::string>() == UpgradeTypeName(type)) return type;
    throw Fault(where + ".type: not None or Upgrade");
}

ExampleUpgrade::Stage ReadStage(const Json& json, const std::string& where)
{
    ExampleUpgrade::Stage stage;
    const Json& price = Member(json, where, "price");
    // The range is checked as long long before narrowing to int. A price written as 5.0 is a
    // floating-point number in JSON terms here and is refused.
    if (!price.is_number_integer() || price.get<long long>() < 0 || price.get<long long>() > 1000000000)
        throw Fault(where + ".price: not a whole number from 0 to 1000000000");
    stage.price = price.get<int>();
    // Coins unless said otherwise: the game's only currency.
    const std::string currency = Text(json, where, "currency");
    if (!currency.empty() && currency != "Coins") throw Fault(where + ".currency: not Coins");
    stage.previewSprite = Text(json, where, "previewSprite");
    const Json& value = Member(json, where, "value");
    if (!value.is_number()) throw Fault(where + ".value: not a number");
    stage.value = value.get<float>();
    return stage;
}

std::shared_ptr<BaseUpgrade> ReadUpgrade(const Json& json, const std::string& where)
{
    auto upgrade = std::make_shared<ExampleUpgrade>();
    upgrade->upgradeType = Type(json, where);
    upgrade->title = Text(json, where, "title");
    upgrade->icon = Text(json, where, "icon");
    upgrade->disabledIcon = Text(json, where, "disabledIcon");
    const Json& stages = Member(json, where, "stages");
    // At least one stage is required, so level 0 is in range for every upgrade that loads.
    if (!stages.is_array() || stages.empty())
        throw Fault(where + ".stages: not a list of at least one stage");
    for (std::size_t i = 0; i < stages.size(); ++i)
        upgrade->upgrades.push_back(ReadStage(stages[i], where + ".stages[" + std::to_string(i) + "]"));
    return upgrade;
}

} // namespace

std::optional<UpgradesDatabase> UpgradesDatabase::Load(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file);
    if (!in)
    {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // The false argument turns off parse exceptions; bad input comes back as a discarded value
    // instead.
    const Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded())
    {
        error = file.string() + ": not JSON";
        return std::nullopt;
    }
    try
    {
        // Filled locally and returned once the whole list has been read, so one bad entry rejects
        // the file and no partial database gets out.
        UpgradesDatabase database;
        const Json& list = Member(root, "", "upgrades");
        if (!list.is_array()) throw Fault(".upgrades: not a list");
        for (std::size_t i = 0; i < list.size(); ++i)
            database.upgrades.push_back(ReadUpgrade(list[i], ".upgrades[" + std::to_string(i) + "]"));
        return database;
    }
    catch (const Fault& fault)
    {
        error = file.string() + ": " + fault.what();
        return std::nullopt;
    }
}

} // namespace Pomora::Upgrades
