/*
 * Reads the deployment's JSON settings and refuses a file with a faulty value. MEMBERS ties each
 * JSON name to a field, a check and the wording of its error; Load walks that table over a
 * default-built object, so a new setting needs a field and a table row. File picks the path from
 * the environment or the build, and Current loads it once and keeps the result for the process.
 */
#include "Scripts/DeploymentSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{

using Check = bool (*)(const std::string& value);

// One settings member: its name in the file is the field's name. A later setting joins here.
struct Member
{
    const char* name;
    std::string DeploymentSettings::*field;
    Check check;
    const char* form; // what a faulty value is told it should be
};

bool AlphaNumeric(const std::string& value)
{
    // all_of is true for an empty text, hence the separate test. The unsigned char parameter keeps
    // bytes above 127 from reaching isalnum as negative values, which it does not accept.
    return !value.empty() && std::all_of(value.begin(), value.end(),
                                         [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool Decimal(const std::string& value)
{
    return !value.empty() && std::all_of(value.begin(), value.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; });
}

// An http(s) address with a host and nothing that could change which service or path a request
// reaches: no blanks, controls, "?", "#" or "\\" anywhere in it.
bool HttpPlain(const std::string& value)
{
    const bool scheme = value.starts_with("http://") || value.starts_with("https://");
    const bool plain = std::none_of(value.begin(), value.end(), [](unsigned char c) {
        // The upper bound refuses DEL and every byte of a non-ASCII character.
        return c <= ' ' || c >= 0x7F || c == '?' || c == '#' || c == '\\';
    });
    const std::size_t host = value.find("://") + 3;
    return scheme && plain && host < value.size() && value[host] != '/';
}

bool HttpBase(const std::string& value)
{
    return HttpPlain(value) && value.ends_with("/");
}

bool FillOrFail(const std::string& value)
{
    return value == "fill" || value == "fail";
}

// Placement and account names: nothing that could reach further than a name.
bool Identifier(const std::string& value)
{
    return !value.empty() && std::all_of(value.begin(), value.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.';
    });
}

constexpr const char* IDENTIFIER = "letters, digits, \"_\", \"-\" or \".\"";

// An absolute address of one picture, checked whole.
bool HttpAddress(const std::string& value)
{
    // The search starts behind "://", so the slashes of the scheme do not count as a path: with
    // http, host "a" and path "/b.png" it finds index 8.
    const std::size_t path = value.find('/', value.find("://") + 3);
    return HttpPlain(value) && path != std::string::npos && !value.ends_with("/");
}

const std::array MEMBERS{
    Member{"url1", &DeploymentSettings::url1, HttpBase,
           "an http:// or https:// address ending with \"/\", without blanks, \"?\" or \"#\""},
    Member{"priateCode_skll", &DeploymentSettings::priateCode_skll, AlphaNumeric, "letters and digits"},
    Member{"publicCode_skll", &DeploymentSettings::publicCode_skll, AlphaNumeric, "letters and digits"},
    Member{"imAppId", &DeploymentSettings::imAppId, Decimal, "decimal digits"},
    Member{"fcmGameId", &DeploymentSettings::fcmGameId, Decimal, "decimal digits"},
    Member{"adAppId", &DeploymentSettings::adAppId, Identifier, IDENTIFIER},
    Member{"adRewardPlacement", &DeploymentSettings::adRewardPlacement, Identifier, IDENTIFIER},
    Member{"adBannerPlacement", &DeploymentSettings::adBannerPlacement, Identifier, IDENTIFIER},
    Member{"adLoads", &DeploymentSettings::adLoads, FillOrFail, "\"fill\" or \"fail\""},
    Member{"fallbackAvatarUrl", &DeploymentSettings::fallbackAvatarUrl, HttpAddress,
           "an http:// or https:// address of a picture, without blanks, \"?\" or \"#\""},
};

} // namespace

std::optional<DeploymentSettings> DeploymentSettings::Load(const std::filesystem::path& file, std::string& error)
{
    const std::string where = "settings " + file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = where + ": cannot be opened";
        return std::nullopt;
    }
    // The parser's own message may quote the text it choked on, a secret among it.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        error = where + ": not a JSON object";
        return std::nullopt;
    }
    DeploymentSettings settings;
    // Only names in the table are looked up, so an unknown member in the file raises no error.
    for (const Member& member : MEMBERS)
    {
        const auto it = json.find(member.name);
        if (it == json.end()) continue;
        // The type test comes first because get<std::string>() throws on a number or any other
        // non-string.
        if (!it->is_string() || !member.check(it->get<std::string>()))
        {
            error = where + ": " + member.name + " must be " + member.form;
            return std::nullopt;
        }
        settings.*member.field = it->get<std::string>();
    }
    return settings;
}

std::filesystem::path DeploymentSettings::File()
{
    // A variable set to an empty text counts as unset.
    if (const char* file = std::getenv("RAIL_SETTINGS"); file && *file) return file;
    const char* content = std::getenv("RAIL_CONTENT_DIR");
    return std::filesystem::path(content && *content ? content : RAIL_CONTENT_DIR) / "Settings" / "deployment.json";
}

const DeploymentSettings& DeploymentSettings::Current()
{
    static const DeploymentSettings current = [] {
        std::string error;
        std::optional<DeploymentSettings> loaded = Load(File(), error);
        // A throw leaves the static uninitialised, so a later call reads the file again; after a
        // success, changes to the file go unseen until the process restarts.
        if (!loaded) throw std::runtime_error(error);
        return *std::move(loaded);
    }();
    return current;
}
