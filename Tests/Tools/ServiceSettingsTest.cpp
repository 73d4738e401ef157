/*
 * Checks what the service reads from its deployment file: first the shipped file, then small ones
 * written to a temporary folder. Members given in the leaderboardService object replace the
 * defaults of a ServiceSettings, and a faulty member makes the load fail with a text that names it
 * and the file.
 */
#include "Tests/Support/TempFolder.h"
#include "Tools/leaderboard-service/ServiceSettings.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

std::optional<ServiceSettings> Load(const TempFolder& folder, const std::string& text, std::string& error)
{
    const std::filesystem::path file = folder.Path() / "deployment.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Load reads it. A later call overwrites the same file.
    std::ofstream(file, std::ios::binary) << text;
    return ServiceSettings::Load(file, error);
}

TEST(ServiceSettingsTest, TheServicesObjectOverridesItsDefaultsAndAFaultNamesTheMember)
{
    TempFolder folder;
    std::string error;
    const auto shipped = ServiceSettings::Load(std::filesystem::path(RAIL_SOURCE_DIR) / "Content/Settings/deployment.json", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->trustedProxies, (std::vector<std::string>{"127.0.0.1", "::1"}));
    EXPECT_GE(shipped->connectionsPerClient, 128);

    const auto none = Load(folder, R"({"url1": "http://127.0.0.1:1/lb/"})", error);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->maxHeaders, ServiceSettings{}.maxHeaders);
    // An empty list counts as given and does not fall back to the default. Seconds may be
    // fractions, while the 2.5 for maxHeaders below is refused.
    const auto some = Load(folder, R"({"leaderboardService": {"trustedProxies": [], "maxHeaders": 9, "requestSeconds": 0.5}})", error);
    ASSERT_TRUE(some) << error;
    EXPECT_TRUE(some->trustedProxies.empty());
    EXPECT_EQ(some->maxHeaders, 9);
    EXPECT_EQ(some->requestSeconds, 0.5);
    EXPECT_EQ(some->addsPerName, ServiceSettings{}.addsPerName);

    const std::pair<const char*, const char*> faults[] = {
        {R"({"leaderboardService": 5})", "leaderboardService must be an object"},
        {R"({"leaderboardService": {"trustedProxies": "127.0.0.1"}})", "trustedProxies must be a list"},
        {R"({"leaderboardService": {"trustedProxies": ["localhost"]}})", "trustedProxies must be a list"},
        {R"({"leaderboardService": {"maxHeaders": 0}})", "maxHeaders must be a positive number"},
        {R"({"leaderboardService": {"maxHeaders": 2.5}})", "maxHeaders must be a positive number"},
        {R"({"leaderboardService": {"addsPerName": "1"}})", "addsPerName must be a positive number"},
    };
    for (const auto& [text, expected] : faults)
    {
        EXPECT_FALSE(Load(folder, text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_NE(error.find("deployment.json"), std::string::npos) << error;
    }
}

} // namespace
