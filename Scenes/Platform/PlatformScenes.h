#pragma once

#include <string>

namespace Scenes
{

// What the platform screens are pointed at: the deployment's identifiers and fallback avatar,
// and, on the desktop, the nickname the stand-in platform signs the player in with.
struct PlatformSceneSettings
{
    std::string fcmGameId;
    std::string imAppId;
    std::string fallbackAvatarUrl;
    // Empty: the stand-in's own player.
    std::string standinNickname;
    // Where the stand-in's users keep their pictures ("<base><user id>.png"); empty: as it is.
    std::string standinAvatarBase;
    // For a screenshot, whose frames race ahead of the clock: the stand-in answers at
    // once and sends its invitation as the hub opens.
    bool standinQuick = false;
};

// The settings of the deployment this build runs with; the stand-in keeps its users' pictures
// beside the fallback picture, on the same service.
PlatformSceneSettings DeploymentPlatformSettings();

// Registers "SingleScene" (sign-in), "MainScene" (the platform menu), "IMScene" (the hub),
// "IMSearchUserScene", "IMSearchFriendScene", "IMFriendListScene",
// "IMFriendApplicationListScene", "LoginScene" and "ArchivesScene"; none in a build without Java.
void RegisterPlatformScenes(PlatformSceneSettings settings);

} // namespace Scenes
