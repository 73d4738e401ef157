/*
 * Implements the SDK's listener interfaces so that a test can hand one to a call and compare plain
 * text afterwards. Each handler appends one line to `lines` in order of arrival, failures go
 * through one shared helper so they read alike, and several recorders also copy the records they
 * receive for closer checks. Empty `lines` means that no handler has run yet, so a test delivers
 * the pending answers before it reads them.
 */
#pragma once

#include "Scripts/zenro/com/q5170/sdk/im/ZenroIM.h"
#include "Scripts/zenro/com/q5170/sdk/single/UnionFcmSDK.h"

#include <memory>
#include <string>
#include <vector>

// Listeners that write each handler call as a line, and keep what they were handed.
namespace Recorders
{
namespace listener = com::q5170::sdk::im::listener;
namespace bean = com::q5170::sdk::im::bean;
using Lines = std::vector<std::string>;

// The handler's name is passed in because the interfaces differ: some fail through OnError, others
// through OnFailed. Error("OnError", 7, "m") gives "OnError 7 m".
inline std::string Error(const char* handler, int code, const std::string& message)
{
    return std::string(handler) + " " + std::to_string(code) + " " + message;
}

struct Callback : listener::ZenroIMCallback
{
    void OnSuccess() override { lines.push_back("OnSuccess"); }
    void OnError(int code, const std::string& message) override { lines.push_back(Error("OnError", code, message)); }
    Lines lines;
};

struct Init : listener::ZenroIMInitListener
{
    void OnSucceed() override { lines.push_back("OnSucceed"); }
    void OnFailed(int code, const std::string& message) override { lines.push_back(Error("OnFailed", code, message)); }
    Lines lines;
};

struct User : listener::KorvelIMUserListener
{
    void OnSuccess(const bean::ZenroIMUserInfo& user) override
    {
        // Users pile up over several answers, unlike the lists in Friends and Applications, which
        // hold the latest answer only.
        users.push_back(user);
        lines.push_back("OnSuccess " + user.GetUserId());
    }
    void OnError(int code, const std::string& message) override { lines.push_back(Error("OnError", code, message)); }
    std::vector<bean::ZenroIMUserInfo> users;
    Lines lines;
};

struct Friends : listener::KorvelIMFriendListListener
{
    void OnSuccess(const std::vector<bean::ZenroIMFriendInfo>& value) override
    {
        // Replaces what an earlier answer left, while `lines` still tells of both.
        friends = value;
        lines.push_back("OnSuccess " + std::to_string(value.size()));
    }
    void OnError(int code, const std::string& message) override { lines.push_back(Error("OnError", code, message)); }
    std::vector<bean::ZenroIMFriendInfo> friends;
    Lines lines;
};

struct Applications : listener::KorvelIMFriendApplicationResultListener
{
    void OnSuccess(const bean::ZenroIMFriendApplicationResult& result) override
    {
        // The copied records still give access to their Java objects, so a test can pass them on
        // to accept, refuse or delete.
        applications = result.GetZenroIMFriendApplicationList();
        lines.push_back("OnSuccess " + std::to_string(applications.size()));
    }
    void OnError(int code, const std::string& message) override { lines.push_back(Error("OnError", code, message)); }
    std::vector<bean::ZenroIMFriendApplication> applications;
    Lines lines;
};

struct Operation : listener::KorvelIMFriendOperationResultListener
{
    void OnSuccess(const bean::ZenroIMFriendOperationResult& result) override
    {
        // User id, code and message in that order, such as "OnSuccess u1005 0 OK".
        lines.push_back("OnSuccess " + result.GetUserId() + " " + result.GetCode() + " " + result.GetMessagee());
    }
    void OnError(int code, const std::string& message) override { lines.push_back(Error("OnError", code, message)); }
    Lines lines;
};

struct Operations : listener::KorvelIMFriendOperationResultListListener
{
    void OnSuccess(const std::vector<bean::ZenroIMFriendOperationResult>& results) override
    {
        // The whole batch makes one line, so mixed outcomes stay together: "OnSuccess u1002:0
        // u1999:30513". An empty list leaves the bare "OnSuccess".
        std::string line = "OnSuccess";
        for (const auto& r : results)
            line += " " + r.GetUserId() + ":" + r.GetCode();
        lines.push_back(line);
    }
    void OnError(int code, const std::string& message) override { lines.push_back(Error("OnError", code, message)); }
    Lines lines;
};

struct Signaling : listener::ZenroIMSignalingListener
{
    // {"u1002", "u1004"} becomes "[u1002,u1004]" and an empty list "[]".
    static std::string Join(const std::vector<std::string>& items)
    {
        std::string joined;
        for (const std::string& item : items)
            joined += (joined.empty() ? "" : ",") + item;
        return "[" + joined + "]";
    }
    void OnReceiveNewInvitation(const std::string& inviteID, const std::string& inviter, const std::string& groupID,
                                const std::vector<std::string>& inviteeList, const std::string& data) override
    {
        // The id is kept apart from the line because accept and reject need it as an argument.
        // Only the newest invitation's id is held. The quotes in the line make an empty group id
        // visible as ''.
        lastInvite = inviteID;
        lines.push_back("New " + inviter + " '" + groupID + "' " + Join(inviteeList) + " " + data);
    }
    // The invitation id is ignored here and in the two handlers below, so their lines tell
    // invitations apart by invitee alone.
    void OnInviteeAccepted(const std::string&, const std::string& invitee, const std::string& data) override
    {
        lines.push_back("Accepted " + invitee + " " + data);
    }
    void OnInviteeRejected(const std::string&, const std::string& invitee, const std::string& data) override
    {
        lines.push_back("Rejected " + invitee + " " + data);
    }
    void OnInvitationTimeout(const std::string&, const std::vector<std::string>& inviteeList) override
    {
        lines.push_back("Timeout " + Join(inviteeList));
    }
    std::string lastInvite;
    Lines lines;
};

struct SignIn : com::q5170::sdk::single::UnionV2FcmListener
{
    void OnSucceed(const com::q5170::sdk::single::UnionFcmUser* user) override
    {
        // The user may be null, which is recorded as "OnSucceed null" and leaves `token` as it
        // was. The conditional binds more loosely than +, so the whole joined text is its first
        // branch.
        lines.push_back(user ? "OnSucceed " + user->userId + " " + user->nick + " " + user->type : "OnSucceed null");
        // Held outside the line, so a test can search the log for the token itself.
        if (user) token = user->accessToken;
    }
    void OnFailed(int code, const std::string& message) override { lines.push_back(Error("OnFailed", code, message)); }
    std::string token;
    Lines lines;
};
} // namespace Recorders
