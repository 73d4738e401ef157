package com.q5170.sdk.im;

import android.app.Activity;
import com.q5170.sdk.im.bean.ZenroIMFriendApplication;
import com.q5170.sdk.im.listener.ZenroIMCallback;
import com.q5170.sdk.im.listener.ZenroIMInitListener;
import com.q5170.sdk.im.listener.ZenroIMSignalingListener;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;
import rail.standin.World;

public final class ZenroIM {
    private ZenroIM() {}

    public static void initWithZenro(Activity activity, String appId, int orientation, ZenroIMInitListener listener) {
        World.Answer a = World.enter(ZenroIM.class, "initWithZenro", activity, appId, orientation, listener);
        Objects.requireNonNull(activity, "activity");
        Objects.requireNonNull(listener, "listener");
        World.later(() -> {
            if (a.failed()) {
                listener.onFailed(a.code(), a.message());
            } else if (appId == null || !appId.matches("[0-9]+")) {
                listener.onFailed(World.INVALID_ID_CODE, "invalid appId");
            } else {
                World.initialise();
                listener.onSuccess();
            }
        });
    }

    public static void logoutWithZenro(Activity activity, ZenroIMCallback callback) {
        World.Answer a = World.enter(ZenroIM.class, "logoutWithZenro", activity, callback);
        Objects.requireNonNull(callback, "callback");
        World.later(() -> {
            if (World.refused(a, callback::onError)) return;
            World.signIn(false);
            callback.onSuccess();
        });
    }

    public static void addZenroIMSignalingListener(ZenroIMSignalingListener listener) {
        World.enter(ZenroIM.class, "addZenroIMSignalingListener", listener);
        Objects.requireNonNull(listener, "listener");
        World.addSignaling(listener);
        int delay = World.invitationDelay();
        if (delay >= 0) World.receiveInvitation("u1002", "一起来开黑吧", delay);
    }

    public static void deleteFriendApplication(ZenroIMFriendApplication application, ZenroIMCallback callback) {
        World.Answer a = World.enter(ZenroIM.class, "deleteFriendApplication", application, callback);
        Objects.requireNonNull(callback, "callback");
        World.later(() -> {
            if (World.refused(a, callback::onError)) return;
            if (!World.takeApplication(application)) {
                callback.onError(World.NO_SUCH_APPLICATION_CODE, "好友申请不存在");
            } else {
                callback.onSuccess();
            }
        });
    }

    public static void invite(String inviteeUserId, String data, ZenroIMCallback callback) {
        World.Answer a = World.enter(ZenroIM.class, "invite", inviteeUserId, data, callback);
        Objects.requireNonNull(callback, "callback");
        World.later(() -> {
            if (World.refused(a, callback::onError)) return;
            if (World.userInfo(inviteeUserId) == null || World.SELF.equals(inviteeUserId)) {
                callback.onError(World.NO_SUCH_USER_CODE, "用户不存在");
                return;
            }
            String inviteId = World.newInvitationId();
            callback.onSuccess();
            answerInvitation(inviteId, inviteeUserId, data);
        });
    }

    public static void accept(String inviteId, String data, ZenroIMCallback callback) {
        answer("accept", inviteId, data, callback);
    }

    public static void reject(String inviteID, String data, ZenroIMCallback callback) {
        answer("reject", inviteID, data, callback);
    }

    private static void answer(String method, String inviteId, String data, ZenroIMCallback callback) {
        World.Answer a = World.enter(ZenroIM.class, method, inviteId, data, callback);
        Objects.requireNonNull(callback, "callback");
        World.later(() -> {
            if (a.failed()) {
                callback.onError(a.code(), a.message());
            } else if (!World.takeInvitation(inviteId)) {
                callback.onError(World.NO_SUCH_INVITATION_CODE, "邀请不存在");
            } else {
                callback.onSuccess();
            }
        });
    }

    // The invitee answers a moment later, as the player on the other phone would.
    private static void answerInvitation(String inviteId, String invitee, String data) {
        String answer = World.inviteAnswer(invitee);
        int delay = World.inviteeDelay();
        World.later(() -> {
            for (ZenroIMSignalingListener l : World.signalingListeners()) {
                switch (answer) {
                    case "accept": l.onInviteeAccepted(inviteId, invitee, data); break;
                    case "reject": l.onInviteeRejected(inviteId, invitee, data); break;
                    default: l.onInvitationTimeout(inviteId, new ArrayList<>(List.of(invitee))); break;
                }
            }
        }, "ignore".equals(answer) ? delay * 5 / 2 : delay);
    }
}
