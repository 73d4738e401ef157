/*
 * The static entry points to the platform's messaging: session, user lookup, friends and
 * invitations. The class holds no state of its own; each method takes its inputs and a listener
 * whose type fixes the shape of the answer. User and friend queries answer with records that read
 * their Java object on demand, so a getter on such a record is itself a Java call. Applications
 * obtained from getFriendApplicationList are the input for accepting, refusing or deleting them.
 */
#pragma once

#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendApplication.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendApplicationResultListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendListListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendOperationResultListListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendOperationResultListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMUserListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMCallback.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMInitListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMSignalingListener.h"

#include <memory>
#include <string>
#include <vector>

namespace com::q5170::sdk::im
{
// The platform's instant messaging. Each call returns at once; its result comes later through
// the listener, on the main thread. A listener is kept alive for as long as the SDK holds it.
class ZenroIM
{
public:
    // The orientation is passed to Java unchecked; ZenroContext names the values, 0 for landscape
    // and 1 for portrait.
    static void initWithZenro(const std::string& appId, int orientation,
                              std::shared_ptr<listener::ZenroIMInitListener> listener);
    // Success hands over the signed-in user as a record.
    static void loginWithZenro(std::shared_ptr<listener::KorvelIMUserListener> listener);
    static void logoutWithZenro(std::shared_ptr<listener::ZenroIMCallback> callback);
    // Takes a listener for signaling events rather than for one answer.
    static void addZenroIMSignalingListener(std::shared_ptr<listener::ZenroIMSignalingListener> listener);
    // Shares its listener type with loginWithZenro, so one listener class can serve both.
    static void getUserInfo(const std::string& userId, std::shared_ptr<listener::KorvelIMUserListener> listener);
    static void getFriendApplicationList(std::shared_ptr<listener::KorvelIMFriendApplicationResultListener> listener);
    static void getFriendList(std::shared_ptr<listener::KorvelIMFriendListListener> listener);
    // Answers with the same listener type as getFriendList, here holding the matches. The keyword
    // is also written to the log.
    static void searchFriends(const std::string& keyword, std::shared_ptr<listener::KorvelIMFriendListListener> listener);
    static void addFriend(const std::string& userId, const std::string& addWording,
                          std::shared_ptr<listener::KorvelIMFriendOperationResultListener> listener);
    // Takes several users in one call, so it answers with a list of outcomes where addFriend gives
    // a single one.
    static void deleteFromFriendList(const std::vector<std::string>& userIdList,
                                     std::shared_ptr<listener::KorvelIMFriendOperationResultListListener> listener);
    // Needs an application that wraps the SDK's object; the wrapped object, not the user id, is
    // what goes to Java.
    static void acceptFriendApplication(const bean::ZenroIMFriendApplication& application,
                                        std::shared_ptr<listener::KorvelIMFriendOperationResultListener> listener);
    static void refuseFriendApplication(const bean::ZenroIMFriendApplication& application,
                                        std::shared_ptr<listener::KorvelIMFriendOperationResultListener> listener);
    // Reports through ZenroIMCallback, so there is no per-user outcome record as there is for
    // accepting or refusing.
    static void deleteFriendApplication(const bean::ZenroIMFriendApplication& application,
                                        std::shared_ptr<listener::ZenroIMCallback> listener);
    static void invite(const std::string& inviteeUserId, const std::string& data,
                       std::shared_ptr<listener::ZenroIMCallback> callback);
    // Takes the id of the invitation, whereas invite takes the id of the user.
    static void accept(const std::string& inviteId, const std::string& data,
                       std::shared_ptr<listener::ZenroIMCallback> callback);
    static void reject(const std::string& inviteID, const std::string& data,
                       std::shared_ptr<listener::ZenroIMCallback> callback);
};
} // namespace com::q5170::sdk::im
