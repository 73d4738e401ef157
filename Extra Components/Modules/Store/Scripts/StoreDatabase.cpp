/*
 * Reads the store catalogue from JSON, checks it, and ties it to the player's saves. Load parses
 * the file and hands the root to Read, which builds tabs first and then products, because a
 * product refers to its tab by position. The small readers throw Fault with the path of the bad
 * member, and Load turns that into an error text and an empty result. Init runs afterwards on the
 * loaded object: it attaches the saves and groups the products, and the selection calls depend on
 * it.
 */
#include "Extra Components/Modules/Store/Scripts/StoreDatabase.h"

#include "Core/Save/SaveController.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace Pomora::Store
{

// The returned map points into this object's own vectors. Call it once the database is in its
// final place: a copy made later would have its own elements, while the map would still refer to
// these.
ProductsMap StoreDatabase::Init()
{
    ProductsMap map;
    for (ProductData& product : products)
    {
        // Load has already refused positions outside the list; for a catalogue filled any other
        // way, at() throws instead of reading past the end.
        TabData* tab = &tabs.at(static_cast<std::size_t>(product.tabId));
        auto entry = std::find_if(map.begin(), map.end(), [tab](const auto& e) { return e.first == tab; });
        if (entry == map.end()) entry = map.insert(map.end(), {tab, {}});
        entry->second.push_back(&product);

        // The uniqueId is part of the save's name, so renaming a product in the catalogue makes it
        // look up a different save.
        product.save = Core::SaveController::GetSaveObject<ProductData::StoreItemSave>("Store Product:" +
                                                                                       product.uniqueId);
        // Makes up the unlock from the watched count, whatever the purchase type. With cost 3, a
        // count of 2 changes nothing and a count of 3 unlocks; a cost of 0 is met by a count of 0.
        if (product.save->rewardedVideoWatchedAmount >= product.cost) product.save->isUnlocked = true;
    }
    TabTypes.assign(ALL_TAB_TYPES.begin(), ALL_TAB_TYPES.end());
    // Drops the save pointers of an earlier Init before one is fetched for each type.
    selectedProducts.clear();
    for (TabType type : TabTypes)
        selectedProducts[type] =
            Core::SaveController::GetSaveObject<Core::SimpleStringSave>("Store Type: " + TabTypeName(type));
    return map;
}

std::string StoreDatabase::operator[](TabType type) const
{
    // at() throws std::out_of_range for a type without an entry, which is the case for all types
    // until Init has run.
    return selectedProducts.at(type)->Value();
}

void StoreDatabase::SetSelected(TabType type, std::string productId)
{
    selectedProducts.at(type)->SetValue(std::move(productId));
}

namespace
{

// A type of its own lets Load catch catalogue faults alone; other exceptions pass through to its
// caller.
struct Fault : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

// Returns a reference into the parsed tree, so the result is valid only as long as the object is.
// For where ".tabs[0]" and key "name", an absent member reads ".tabs[0].name: missing".
const Json& Member(const Json& object, const std::string& where, const char* key)
{
    if (!object.is_object()) throw Fault(where + ": not an object");
    auto it = object.find(key);
    if (it == object.end()) throw Fault(where + "." + key + ": missing");
    return *it;
}

std::string String(const Json& object, const std::string& where, const char* key, bool required = true)
{
    // Only an absent member counts as left out. A null or a number still fails the type check
    // below, and a value that is no object falls through to Member, which reports it.
    if (!required && object.is_object() && !object.contains(key)) return {};
    const Json& value = Member(object, where, key);
    if (!value.is_string()) throw Fault(where + "." + key + ": not a string");
    return value.get<std::string>();
}

int Int(const Json& object, const std::string& where, const char* key, int fallback, bool required)
{
    if (!required && object.is_object() && !object.contains(key)) return fallback;
    const Json& value = Member(object, where, key);
    // The range is tested on the wide type before narrowing to int, so 3000000000 is refused
    // rather than wrapped. A number written as 5.0 is refused too, as it is not stored as an
    // integer.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000000000)
        throw Fault(where + "." + key + ": not a whole number from 0 to 1000000000");
    return value.get<int>();
}

bool Bool(const Json& object, const std::string& where, const char* key)
{
    if (object.is_object() && !object.contains(key)) return false;
    const Json& value = Member(object, where, key);
    if (!value.is_boolean()) throw Fault(where + "." + key + ": not true or false");
    return value.get<bool>();
}

// "#RRGGBB" or "#RRGGBBAA".
Engine::Color Colour(const Json& object, const std::string& where, const char* key)
{
    std::string text = String(object, where, key);
    // The length is tested first, so text[0] exists when it is read. The cast matters because
    // isxdigit is undefined for negative char values, and the digit check keeps stoi below from
    // throwing.
    bool hex =
        (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit((unsigned char)c); });
    if (!hex) throw Fault(where + "." + key + ": not a colour #RRGGBB or #RRGGBBAA");
    // Turns two hex digits into 0 to 1. "#FF8000" gives 255/255 = 1, 128/255 = about 0.5 and 0,
    // with alpha 1 because there is no fourth pair.
    auto channel = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

template <class E, std::size_t N>
E Enum(const Json& object, const std::string& where, const char* key,
       const std::pair<const char*, E> (&names)[N])
{
    // The match is exact, including case, and the array length N is deduced from the table passed
    // in.
    std::string text = String(object, where, key);
    for (const auto& [name, value] : names)
        if (text == name) return value;
    throw Fault(where + "." + key + ": unknown value \"" + text + "\"");
}

const Engine::ObjectTemplate* Template(const Json& object, const std::string& where, const char* key,
                                       const StoreDatabase::TemplateLookup& templates, bool required)
{
    // Read as optional so that an absent name and an empty one are treated alike; required then
    // decides between a fault and null.
    std::string name = String(object, where, key, false);
    if (name.empty())
    {
        if (required) throw Fault(where + "." + key + ": missing");
        return nullptr;
    }
    // Calling an empty std::function would throw, so a missing lookup counts as not found. An
    // optional template that is named must therefore still exist.
    const Engine::ObjectTemplate* found = templates ? templates(name) : nullptr;
    if (!found) throw Fault(where + "." + key + ": no object template named \"" + name + "\"");
    return found;
}

// These tables list the spellings the catalogue may use. A type added to ALL_TAB_TYPES needs a row
// here as well, or no tab can have it and Read refuses every catalogue.
constexpr std::pair<const char*, TabType> TAB_TYPES[] = {{"Environment", TabType::Environment}};
constexpr std::pair<const char*, PreviewType> PREVIEW_TYPES[] = {{"Preview_2D", PreviewType::Preview_2D},
                                                                 {"Preview_3D", PreviewType::Preview_3D}};
constexpr std::pair<const char*, ProductData::PurchaseType> PURCHASE_TYPES[] = {
    {"InGameCurrency", ProductData::PurchaseType::InGameCurrency},
    {"RewardedVideo", ProductData::PurchaseType::RewardedVideo}};
constexpr std::pair<const char*, Core::CurrencyType> CURRENCIES[] = {{"Coins", Core::CurrencyType::Coins}};

TabData ReadTab(const Json& json, const std::string& where, const StoreDatabase::TemplateLookup& templates)
{
    TabData tab;
    tab.uniqueId = String(json, where, "uniqueId");
    tab.name = String(json, where, "name");
    tab.type = Enum(json, where, "type", TAB_TYPES);
    // Read before previewPrefab, which is compulsory only for a 3D preview.
    tab.previewType = Enum(json, where, "previewType", PREVIEW_TYPES);
    tab.previewPrefab =
        Template(json, where, "previewPrefab", templates, tab.previewType == PreviewType::Preview_3D);
    tab.backgroundColor = Colour(json, where, "backgroundColor");
    tab.productBackgroundColor = Colour(json, where, "productBackgroundColor");
    return tab;
}

ProductData ReadProduct(const Json& json, const std::string& where,
                        const StoreDatabase::TemplateLookup& templates)
{
    ProductData product;
    product.uniqueId = String(json, where, "uniqueId");
    if (product.uniqueId.empty()) throw Fault(where + ".uniqueId: empty");
    product.id = Int(json, where, "id", 0, true);
    product.tabId = Int(json, where, "tabId", 0, true);
    // Has to be known before prefab is read, since it decides whether a missing one is a fault.
    product.isDummy = Bool(json, where, "isDummy");
    product.name = String(json, where, "name");
    product.openedSprite = String(json, where, "openedSprite", false);
    product.lockedSprite = String(json, where, "lockedSprite", false);
    product.preview2DSprite = String(json, where, "preview2DSprite", false);
    // A placeholder is never selected, so it may go without a skin.
    product.prefab = Template(json, where, "prefab", templates, !product.isDummy);
    product.previewPrefab = Template(json, where, "previewPrefab", templates, false);
    product.purchaseType = Enum(json, where, "purchaseType", PURCHASE_TYPES);
    product.currency = Enum(json, where, "currency", CURRENCIES);
    // A product without a cost gets 1, which for a rewarded-video product means a single video.
    product.cost = Int(json, where, "cost", 1, false);
    return product;
}

// Throws at the first fault found, so a database is returned only when the whole catalogue has
// passed.
StoreDatabase Read(const Json& root, const StoreDatabase::TemplateLookup& templates)
{
    StoreDatabase database;
    database.coinsForAdsAmount = Int(root, "", "coinsForAdsAmount", 0, true);
    const Json& tabs = Member(root, "", "tabs");
    if (!tabs.is_array() || tabs.empty()) throw Fault(".tabs: not a list of at least one tab");
    for (std::size_t i = 0; i < tabs.size(); ++i)
        database.tabs.push_back(ReadTab(tabs[i], ".tabs[" + std::to_string(i) + "]", templates));

    const Json& products = Member(root, "", "products");
    if (!products.is_array()) throw Fault(".products: not a list");
    std::set<std::string> ids;
    std::vector<int> perTab(database.tabs.size(), 0);
    for (std::size_t i = 0; i < products.size(); ++i)
    {
        std::string where = ".products[" + std::to_string(i) + "]";
        ProductData product = ReadProduct(products[i], where, templates);
        // Int has already ruled out negatives, so this upper bound completes the check. With two
        // tabs, 0 and 1 pass and 2 is refused. It must come before perTab is indexed.
        if (product.tabId >= static_cast<int>(database.tabs.size()))
            throw Fault(where + ".tabId: " + std::to_string(product.tabId) + " is not a tab position");
        // insert reports false for an id already in the set. Two products sharing an id would also
        // share one save.
        if (!ids.insert(product.uniqueId).second)
            throw Fault(where + ".uniqueId: \"" + product.uniqueId + "\" used twice");
        ++perTab[static_cast<std::size_t>(product.tabId)];
        database.products.push_back(std::move(product));
    }
    // Init creates a map entry only when it meets a product of that tab, so an empty tab would
    // have none.
    for (std::size_t t = 0; t < perTab.size(); ++t)
        if (perTab[t] == 0) throw Fault(".tabs[" + std::to_string(t) + "]: holds no product");
    for (TabType type : ALL_TAB_TYPES)
    {
        // Only the first tab of each type has to hold a real product; a later tab of the same type
        // may consist of placeholders.
        const auto first = std::find_if(database.tabs.begin(), database.tabs.end(),
                                        [type](const TabData& t) { return t.type == type; });
        if (first == database.tabs.end()) throw Fault(".tabs: no tab of type " + TabTypeName(type));
        // Its first product that is not a placeholder is what a fresh install shows.
        const int at = static_cast<int>(first - database.tabs.begin());
        if (std::none_of(database.products.begin(), database.products.end(),
                         [at](const ProductData& p) { return p.tabId == at && !p.isDummy; }))
            throw Fault(".tabs[" + std::to_string(at) + "]: holds only placeholders, so no skin can be shown");
    }
    return database;
}

} // namespace

std::optional<StoreDatabase> StoreDatabase::Load(const std::string& path, const TemplateLookup& templates,
                                                 std::string& error)
{
    std::ifstream file(path);
    if (!file)
    {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value instead.
    Json root = Json::parse(file, nullptr, false);
    if (root.is_discarded())
    {
        error = path + ": not JSON";
        return std::nullopt;
    }
    try
    {
        return Read(root, templates);
    }
    catch (const Fault& fault)
    {
        // Puts the file before the member path, as in "store.json: .tabs[0].name: missing". On
        // success error is left untouched.
        error = path + ": " + fault.what();
        return std::nullopt;
    }
}

} // namespace Pomora::Store
