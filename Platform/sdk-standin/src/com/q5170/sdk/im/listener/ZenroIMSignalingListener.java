package com.q5170.sdk.im.listener;

import java.util.List;

public interface ZenroIMSignalingListener {
    void onReceiveNewInvitation(String inviteID, String inviter, String groupID, List<String> inviteeList, String data);

    void onInviteeAccepted(String inviteID, String invitee, String data);

    void onInviteeRejected(String inviteID, String invitee, String data);

    void onInvitationCancelled(String inviteID, String inviter, String data);

    void onInvitationTimeout(String inviteID, List<String> inviteeList);
}
