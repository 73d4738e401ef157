/*
 * Declares a screen that shows friend applications as rows in a list, together with the listeners
 * that bring the platform's answers back to it. Requests and answers are tied by a Screen
 * reference: each listener takes one by value and keeps it as its own member, so it holds no bare
 * pointer to the screen. The three listener classes differ in what a success hands over: a result
 * with applications, the result of an operation, or nothing.
 */
#pragma once

#include "Engine/Behaviour.h"
#include "Engine/ObjectTemplate.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendApplicationResultListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendOperationResultListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMCallback.h"
#include "Scripts/zenro/sample/SampleScreen.h"

#include <string>
#include <vector>

namespace Engine
{
class SceneObject;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace Engine

// The friend applications the player received ("IMFriendApplicationListScene"): agree, reject
// or delete each. The list is reloaded from the platform after every action that succeeds.
class IMFriendApplicationList : public Engine::Behaviour
{
public:
    using Screen = zenro::sample::ScreenRef<IMFriendApplicationList>;

    class KorvelIMFriendApplicationResultListenerProxy
        : public com::q5170::sdk::im::listener::KorvelIMFriendApplicationResultListener
    {
    public:
        explicit KorvelIMFriendApplicationResultListenerProxy(Screen demo) : demo(std::move(demo)) {}
        Screen demo;
        void OnSuccess(const com::q5170::sdk::im::bean::ZenroIMFriendApplicationResult& result) override;
        void OnError(int code, const std::string& message) override;
    };

    class KorvelIMFriendOperationResultListenerProxy
        : public com::q5170::sdk::im::listener::KorvelIMFriendOperationResultListener
    {
    public:
        // 1 agree, 2 reject.
        KorvelIMFriendOperationResultListenerProxy(Screen demo, int type) : demo(std::move(demo)), type(type) {}
        Screen demo;
        // Kept in the listener and not on the screen, so two requests under way at once each
        // remember their own kind.
        int type;
        void OnSuccess(const com::q5170::sdk::im::bean::ZenroIMFriendOperationResult& result) override;
        void OnError(int code, const std::string& message) override;
    };

    // Success brings no value here, so the fact that it was called is all the listener learns.
    class ZenroIMCallbackProxy : public com::q5170::sdk::im::listener::ZenroIMCallback
    {
    public:
        explicit ZenroIMCallbackProxy(Screen demo) : demo(std::move(demo)) {}
        Screen demo;
        void OnSuccess() override;
        void OnError(int code, const std::string& message) override;
    };

    // Null until set from outside, as is listObject; code that uses either has to allow for that.
    Engine::UI::Text* LogText = nullptr;
    Engine::SceneObject* listObject = nullptr;
    Engine::ObjectTemplate listItemPrefab;
    // The picture of a user without one; it belongs to the deployment.
    std::string fallbackAvatarUrl;

    void loadData();
    void clearData();
    void ShowData(const std::vector<com::q5170::sdk::im::bean::ZenroIMFriendApplication>& applications);
    void LoadImage(Engine::UI::Image& image, const std::string& url);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Log(const std::string& text);
    // Built from this object, so a listener given a copy refers back to this screen.
    Screen self{this};
};
