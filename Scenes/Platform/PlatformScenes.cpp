#include "Scenes/Platform/PlatformScenes.h"

#include "Engine/Java/Java.h"
#include "Engine/SceneManager.h"
#include "Scenes/Platform/PlatformScreens.h"
#include "Scripts/DeploymentSettings.h"

namespace Scenes
{
namespace
{
// The desktop's stand-in platform plays the player's part with the name and pictures it is
// given; a real platform has no such controls and is left as it is.
void PrepareStandin(const PlatformSceneSettings& settings)
{
    static bool prepared = false;
    if (prepared || !Engine::Java::Available()) return;
    prepared = true;
    try
    {
        const Engine::Java::Class control = Engine::Java::FindClass("rail.standin.Control");
        if (!settings.standinNickname.empty()) control.CallStatic("setPlayerNickname", {settings.standinNickname});
        if (!settings.standinAvatarBase.empty()) control.CallStatic("setAvatarBase", {settings.standinAvatarBase});
        if (settings.standinQuick)
        {
            control.CallStatic("setDelayMillis", {0});
            control.CallStatic("setInviteeDelayMillis", {0});
            control.CallStatic("setInvitationDelayMillis", {0});
        }
    }
    catch (const Engine::Java::JavaError&)
    {
        // Already in the log.
    }
}
} // namespace

PlatformSceneSettings DeploymentPlatformSettings()
{
    const DeploymentSettings& deployment = DeploymentSettings::Current();
    PlatformSceneSettings settings;
    settings.fcmGameId = deployment.fcmGameId;
    settings.imAppId = deployment.imAppId;
    settings.fallbackAvatarUrl = deployment.fallbackAvatarUrl;
    settings.standinAvatarBase = deployment.fallbackAvatarUrl.substr(0, deployment.fallbackAvatarUrl.rfind('/') + 1);
    return settings;
}

void RegisterPlatformScenes(PlatformSceneSettings settings)
{
    // Without Java there is no platform, and nothing is shown that would pretend to be it.
    if (!Engine::Java::Built()) return;
    auto add = [settings](const char* name, void (*build)(Engine::Scene&, const PlatformSceneSettings&))
    {
        Engine::SceneManager::RegisterScene(name,
                                            [settings, build](Engine::Scene& scene)
                                            {
                                                PrepareStandin(settings);
                                                build(scene, settings);
                                            });
    };
    add("SingleScene", BuildSingleScene);
    add("MainScene", BuildMainScene);
    add("IMScene", BuildIMScene);
    add("IMSearchUserScene", BuildSearchUserScene);
    add("IMSearchFriendScene", BuildSearchFriendScene);
    add("IMFriendListScene", BuildFriendListScene);
    add("IMFriendApplicationListScene", BuildFriendApplicationListScene);
    add("LoginScene", BuildLoginScene);
    add("ArchivesScene", BuildArchivesScene);
}

} // namespace Scenes
