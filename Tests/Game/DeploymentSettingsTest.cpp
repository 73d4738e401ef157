/*
 * Loads deployment settings from JSON files and checks both outcomes of a load: the filled
 * settings, or an empty result with a message in the error argument. The first case reads the
 * settings file kept in the source tree; the others go through Write, which puts a small text into
 * a temporary folder, or name a path that does not exist. The last case is about which file gets
 * picked, and sets an environment variable of the whole process, so it has to unset it again
 * before it can look at the default path.
 */
#include "Scripts/DeploymentSettings.h"
#include "Tests/Support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

// Letters and digits only, so on its own it passes as a private code. A case that contains it
// therefore fails for the other fault in its text, unless the case itself appends bad characters.
const std::string SECRET = "Rp7kQ2mZx9LcT4vWb8NfH3sJd6YgA1eUo5iKr0PqXwMn";

// Every call uses the same file name, so a later text replaces the earlier one in that folder. The
// stream is a temporary that closes at the end of its statement, which means the text is on disk
// before the path is returned and loaded.
std::filesystem::path Write(const TempFolder& folder, const std::string& text)
{
    const std::filesystem::path file = folder.Path() / "deployment.json";
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(DeploymentSettingsTest, TheShippedFileHasEveryLeaderboardSettingInItsForm)
{
    std::string error;
    const auto settings =
        DeploymentSettings::Load(std::filesystem::path(RAIL_SOURCE_DIR) / "Content/Settings/deployment.json", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_TRUE(settings->url1.ends_with("/lb/"));
    EXPECT_EQ(settings->priateCode_skll.size(), 44u);
    EXPECT_EQ(settings->publicCode_skll.size(), 24u);
    // npos means no character outside the set was found: the code is lowercase hex throughout.
    EXPECT_EQ(settings->publicCode_skll.find_first_not_of("0123456789abcdef"), std::string::npos);
    for (const std::string& id : {settings->imAppId, settings->fcmGameId})
    {
        // An empty id would pass the digit check below, because there is no character in it to
        // object to.
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    }
    EXPECT_NE(settings->imAppId, settings->fcmGameId);
    EXPECT_EQ(settings->adLoads, "fill");
    EXPECT_FALSE(settings->adRewardPlacement.empty());
}

TEST(DeploymentSettingsTest, MembersLeftOutKeepTheirDefaultsAndUnknownOnesAreIgnored)
{
    TempFolder folder;
    std::string error;
    const auto settings =
        DeploymentSettings::Load(Write(folder, R"({"publicCode_skll": "abc123", "adLoads": "fail", "later": 5})"), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->publicCode_skll, "abc123");
    // Compared with a default-constructed object rather than a literal, so the test still holds
    // when the default address changes.
    EXPECT_EQ(settings->url1, DeploymentSettings{}.url1);
    EXPECT_EQ(settings->priateCode_skll, "");
    EXPECT_EQ(settings->adLoads, "fail");
    EXPECT_EQ(settings->adRewardPlacement, DeploymentSettings{}.adRewardPlacement);
}

TEST(DeploymentSettingsTest, AFaultyFileNamesFileAndMemberButNeverTheSecret)
{
    struct Case
    {
        std::string text;
        std::string expected;
    };
    // Each expected text is a fragment of the message, starting with the member at fault where
    // there is one. The case that ends in a comma breaks off in the middle of the object, so it is
    // the parser that fails while the private code is in its input.
    const Case cases[] = {
        {"{\"priateCode_skll\": \"" + SECRET + "\", \"url1\": 7}", "url1 must be"},
        {"{\"priateCode_skll\": \"" + SECRET + "\", \"url1\": \"ftp://x/lb/\"}", "url1 must be"},
        {"{\"url1\": \"http://127.0.0.1:1/lb/?x=\"}", "url1 must be"},
        {"{\"url1\": \"http://127.0.0.1:1/lb\"}", "url1 must be"},
        {"{\"priateCode_skll\": \"" + SECRET + "/../x\"}", "priateCode_skll must be letters and digits"},
        {"{\"publicCode_skll\": \"a b\"}", "publicCode_skll must be"},
        {"{\"imAppId\": \"14006 23\"}", "imAppId must be decimal digits"},
        {"{\"fcmGameId\": 3567}", "fcmGameId must be decimal digits"},
        {"{\"fallbackAvatarUrl\": \"http://127.0.0.1:1/avatars/\"}", "fallbackAvatarUrl must be"},
        {"{\"fallbackAvatarUrl\": \"file:///etc/passwd\"}", "fallbackAvatarUrl must be"},
        {"{\"fallbackAvatarUrl\": \"http://127.0.0.1:1/avatars/a.png?x=1\"}", "fallbackAvatarUrl must be"},
        {"{\"fallbackAvatarUrl\": \"http://127.0.0.1:1/avatars/a.png#top\"}", "fallbackAvatarUrl must be"},
        {"{\"fallbackAvatarUrl\": \"http://127.0.0.1:1/avatars/a b.png\"}", "fallbackAvatarUrl must be"},
        {"{\"fallbackAvatarUrl\": \"http://127.0.0.1:1/avatars/a\\u0001.png\"}", "fallbackAvatarUrl must be"},
        {"{\"fallbackAvatarUrl\": \"http://127.0.0.1:1\"}", "fallbackAvatarUrl must be"},
        {"{\"url1\": \"http:///lb/\"}", "url1 must be"},
        {"{\"priateCode_skll\": \"" + SECRET + "\",", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"adLoads": "sometimes"})", "adLoads must be \"fill\" or \"fail\""},
        {R"({"adRewardPlacement": "video/../banner"})", "adRewardPlacement must be"},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        // Declared inside the loop, so a message left by the previous case cannot satisfy the
        // checks of this one.
        std::string error;
        EXPECT_FALSE(DeploymentSettings::Load(Write(folder, c.text), error)) << c.text;
        EXPECT_NE(error.find("deployment.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find(SECRET), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(DeploymentSettings::Load(folder.Path() / "missing.json", error));
    EXPECT_NE(error.find("missing.json: cannot be opened"), std::string::npos) << error;
}

TEST(DeploymentSettingsTest, TheEnvironmentNamesAnotherFile)
{
    TempFolder folder;
    const std::filesystem::path file = Write(folder, "{}");
    ::setenv("RAIL_SETTINGS", file.c_str(), 1);
    EXPECT_EQ(DeploymentSettings::File(), file);
    ::unsetenv("RAIL_SETTINGS");
    // Just the file name and its folder are compared, since the path above them depends on the
    // machine. A different answer after the unset also shows that the variable is read on each
    // call, not remembered from the first.
    EXPECT_EQ(DeploymentSettings::File().filename(), "deployment.json");
    EXPECT_EQ(DeploymentSettings::File().parent_path().filename(), "Settings");
}

} // namespace
