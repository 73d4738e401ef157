/*
 * Lays the numbers and proxy list of the settings JSON over the defaults in ServiceSettings. Load
 * starts from a default-filled value, replaces the proxies when a list is given, then passes each
 * numeric member through Positive. The first fault ends the load with an empty result and its text
 * in error.
 */
#include "Tools/leaderboard-service/ServiceSettings.h"

#include <arpa/inet.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace
{
bool Address(const std::string& text)
{
    unsigned char raw[16];
    return ::inet_pton(AF_INET, text.c_str(), raw) == 1 || ::inet_pton(AF_INET6, text.c_str(), raw) == 1;
}

// The field's type decides what passes: an int member refuses 2.5 and also 64.0, which JSON holds
// as a float, while a double member takes 0.5. An absent member succeeds with the field untouched;
// null counts as present and is refused.
template <typename T>
bool Positive(const nlohmann::json& json, const char* name, T& field, std::string& error)
{
    const auto it = json.find(name);
    if (it == json.end()) return true;
    if (!it->is_number() || it->get<double>() <= 0 || (std::is_integral_v<T> && !it->is_number_integer()))
    {
        error = std::string("leaderboardService.") + name + " must be a positive number";
        return false;
    }
    field = it->get<T>();
    return true;
}
} // namespace

std::optional<ServiceSettings> ServiceSettings::Load(const std::filesystem::path& file, std::string& error)
{
    // With exceptions off, a malformed file parses to a discarded value, which is no object, so
    // the defaults are returned.
    const nlohmann::json json = nlohmann::json::parse(std::ifstream(file, std::ios::binary), nullptr, false);
    ServiceSettings settings;
    const auto own = json.is_object() ? json.find("leaderboardService") : json.end();
    if (!json.is_object() || own == json.end()) return settings;
    const auto fault = [&](const std::string& what) {
        error = "settings " + file.string() + ": " + what;
        return std::nullopt;
    };
    if (!own->is_object()) return fault("leaderboardService must be an object");
    if (const auto proxies = own->find("trustedProxies"); proxies != own->end())
    {
        // A given list replaces the loopback defaults, so [] trusts no peer.
        settings.trustedProxies.clear();
        // A value that is no array becomes a list of one null, which fails the string test below
        // and shares its message.
        for (const auto& proxy : proxies->is_array() ? *proxies : nlohmann::json::array({nullptr}))
        {
            if (!proxy.is_string() || !Address(proxy.get<std::string>()))
                return fault("leaderboardService.trustedProxies must be a list of IP addresses");
            settings.trustedProxies.push_back(proxy.get<std::string>());
        }
    }
    std::string what;
    if (!Positive(*own, "maxRequestLine", settings.maxRequestLine, what) ||
        !Positive(*own, "maxHeaders", settings.maxHeaders, what) ||
        !Positive(*own, "maxHeaderBytes", settings.maxHeaderBytes, what) ||
        !Positive(*own, "maxBodyBytes", settings.maxBodyBytes, what) ||
        !Positive(*own, "requestSeconds", settings.requestSeconds, what) ||
        !Positive(*own, "idleSeconds", settings.idleSeconds, what) ||
        !Positive(*own, "connectionsPerClient", settings.connectionsPerClient, what) ||
        !Positive(*own, "connections", settings.connections, what) ||
        !Positive(*own, "addsPerClient", settings.addsPerClient, what) ||
        !Positive(*own, "addBurstPerClient", settings.addBurstPerClient, what) ||
        !Positive(*own, "addsPerName", settings.addsPerName, what) ||
        !Positive(*own, "addBurstPerName", settings.addBurstPerName, what) ||
        !Positive(*own, "maxScore", settings.maxScore, what))
        return fault(what);
    return settings;
}
