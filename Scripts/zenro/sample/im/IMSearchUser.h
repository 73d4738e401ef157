#pragma once

#include "Engine/Behaviour.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendOperationResultListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMUserListener.h"
#include "Scripts/zenro/sample/SampleScreen.h"

#include <string>

namespace Engine::UI
{
class Image;
class InputField;
class Text;
} // namespace Engine::UI

// One user found by id ("IMSearchUserScene"), who can be asked to be a friend. Adding always
// asks the last user found, whatever the field shows now.
class IMSearchUser : public Engine::Behaviour
{
public:
    using Screen = zenro::sample::ScreenRef<IMSearchUser>;

    class ZenroIMUserListenerProxy : public com::q5170::sdk::im::listener::KorvelIMUserListener
    {
    public:
        explicit ZenroIMUserListenerProxy(Screen demo) : demo(std::move(demo)) {}
        Screen demo;
        void OnSuccess(const com::q5170::sdk::im::bean::ZenroIMUserInfo& user) override;
        void OnError(int code, const std::string& message) override;
    };

    class ZenroIMFriendOperationListenerProxy
        : public com::q5170::sdk::im::listener::KorvelIMFriendOperationResultListener
    {
    public:
        explicit ZenroIMFriendOperationListenerProxy(Screen demo) : demo(std::move(demo)) {}
        Screen demo;
        void OnSuccess(const com::q5170::sdk::im::bean::ZenroIMFriendOperationResult& result) override;
        void OnError(int code, const std::string& message) override;
    };

    static constexpr const char* ADD_WORDING = "users.greeting";

    Engine::UI::Text* NickText = nullptr;
    Engine::UI::Text* UserIdText = nullptr;
    Engine::UI::InputField* UserIdInput = nullptr;
    Engine::UI::Image* HeaderImage = nullptr;
    Engine::UI::Text* LogText = nullptr;
    // The last user found; empty until a search succeeds.
    std::string rightUserId;
    // The picture of a user without one; it belongs to the deployment.
    std::string fallbackAvatarUrl;

    void DoSearchUser();
    void DoAddFriend();
    void LoadImage(const std::string& url);

    void Update() override;
    void OnDestroy() override;

private:
    void Log(const std::string& text);
    Screen self{this};
};
