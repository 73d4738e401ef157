#pragma once

#include "Engine/Behaviour.h"
#include "Engine/ObjectTemplate.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendListListener.h"
#include "Scripts/zenro/sample/SampleScreen.h"

#include <string>
#include <vector>

namespace Engine
{
class SceneObject;
namespace UI
{
class Image;
class InputField;
class Text;
} // namespace UI
} // namespace Engine

// Friends matching a keyword ("IMSearchFriendScene"). A new search adds its rows over those of
// the last one, at the same places.
class IMSearchFriend : public Engine::Behaviour
{
public:
    using Screen = zenro::sample::ScreenRef<IMSearchFriend>;

    class KorvelIMFriendListListenerProxy : public com::q5170::sdk::im::listener::KorvelIMFriendListListener
    {
    public:
        explicit KorvelIMFriendListListenerProxy(Screen demo) : demo(std::move(demo)) {}
        Screen demo;
        void OnSuccess(const std::vector<com::q5170::sdk::im::bean::ZenroIMFriendInfo>& friends) override;
        void OnError(int code, const std::string& message) override;
    };

    Engine::UI::InputField* KeywordInput = nullptr;
    Engine::UI::Text* LogText = nullptr;
    Engine::SceneObject* listObject = nullptr;
    Engine::ObjectTemplate listItemPrefab;
    // The picture of a user without one; it belongs to the deployment.
    std::string fallbackAvatarUrl;

    void DoSearchFriend();
    void ShowData(const std::vector<com::q5170::sdk::im::bean::ZenroIMFriendInfo>& friends);
    void LoadImage(Engine::UI::Image& image, const std::string& url);

    void Update() override;
    void OnDestroy() override;

private:
    void Log(const std::string& text);
    Screen self{this};
};
