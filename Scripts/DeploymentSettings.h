#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Values that belong to a deployment rather than to the game: the leaderboard service and its
// codes, and whatever else a build is pointed at. They come from one JSON file whose members
// carry these field names; a member the file leaves out keeps the value below.
class DeploymentSettings
{
public:
    // Leaderboard service base address, ending with "lb/".
    std::string url1 = "http://127.0.0.1:47017/lb/";
    // Leaderboard write code. A secret: never logged or shown, not even inside an address.
    std::string priateCode_skll;
    // Leaderboard read code: selects the table the panel lists.
    std::string publicCode_skll;
    // The platform's IM application identifier, given to the IM initialisation.
    std::string imAppId = "1400623";
    // The platform's sign-in game identifier, given to the anti-addiction sign-in.
    std::string fcmGameId = "3567";
    // The ad network account: application and the placements of the rewarded video and banner.
    std::string adAppId = "5170001";
    std::string adRewardPlacement = "rail_reward_video";
    std::string adBannerPlacement = "rail_express_banner";
    // "fill", or "fail" to have every video and banner load fail (the no-video path).
    std::string adLoads = "fill";
    // The picture of a platform user who has none of their own.
    std::string fallbackAvatarUrl = "http://127.0.0.1:47017/avatars/default.png";

    // Reads and checks a settings file; null on a fault, with the file and member in `error`
    // (never a secret's value).
    static std::optional<DeploymentSettings> Load(const std::filesystem::path& file, std::string& error);
    // $RAIL_SETTINGS when set, else Settings/deployment.json in the content folder
    // ($RAIL_CONTENT_DIR, else the one the build came from).
    static std::filesystem::path File();
    // The settings the game runs with, read from File() on first use. Throws with Load()'s
    // message when that file is missing or faulty: a build pointed nowhere should say so.
    static const DeploymentSettings& Current();
};
