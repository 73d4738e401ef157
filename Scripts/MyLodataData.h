#pragma once

#include <string>

// Process-wide record shared by the game scene, the ads and the sign-in screen. Lives for the
// whole process and is never saved.
class MyLodataData
{
public:
    // Purpose of the rewarded video last requested ("SkipLevel", "GetMyCoins").
    static std::string MyAdsType;
    // The game scene's page UI has been created (gates the banner reload on focus).
    static bool isLogin;
    // The player's name on the leaderboard; empty means no score is submitted.
    static std::string userName;
};
