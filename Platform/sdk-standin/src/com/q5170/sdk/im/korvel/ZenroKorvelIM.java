package com.q5170.sdk.im.korvel;

import android.app.Activity;
import com.q5170.sdk.im.bean.ZenroIMFriendApplication;
import com.q5170.sdk.im.bean.ZenroIMFriendApplicationResult;
import com.q5170.sdk.im.bean.ZenroIMFriendOperationResult;
import com.q5170.sdk.im.bean.ZenroIMUserInfo;
import com.q5170.sdk.im.korvel.listener.KorvelIMFriendApplicationResultListener;
import com.q5170.sdk.im.korvel.listener.KorvelIMFriendListListener;
import com.q5170.sdk.im.korvel.listener.KorvelIMFriendOperationResultListListener;
import com.q5170.sdk.im.korvel.listener.KorvelIMFriendOperationResultListener;
import com.q5170.sdk.im.korvel.listener.KorvelIMUserListener;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;
import rail.standin.World;

public final class ZenroKorvelIM {
    private ZenroKorvelIM() {}

    public static void loginWithZenro(Activity activity, KorvelIMUserListener listener) {
        World.Answer a = World.enter(ZenroKorvelIM.class, "loginWithZenro", activity, listener);
        Objects.requireNonNull(activity, "activity");
        Objects.requireNonNull(listener, "listener");
        World.later(() -> {
            if (a.failed()) {
                listener.onError(a.code(), a.message());
            } else if (!World.initialised()) {
                listener.onError(World.NOT_INITIALISED_CODE, "IM 未初始化");
            } else {
                World.signIn(true);
                listener.onSuccess(World.userInfo(World.SELF));
            }
        });
    }

    public static void getUserInfo(String userId, KorvelIMUserListener listener) {
        World.Answer a = World.enter(ZenroKorvelIM.class, "getUserInfo", userId, listener);
        Objects.requireNonNull(listener, "listener");
        World.later(() -> {
            if (World.refused(a, listener::onError)) return;
            ZenroIMUserInfo user = World.userInfo(userId);
            if (user == null) {
                listener.onError(World.NO_SUCH_USER_CODE, "用户不存在");
            } else {
                listener.onSuccess(user);
            }
        });
    }

    public static void getFriendApplicationList(KorvelIMFriendApplicationResultListener listener) {
        World.Answer a = World.enter(ZenroKorvelIM.class, "getFriendApplicationList", listener);
        Objects.requireNonNull(listener, "listener");
        World.later(() -> {
            if (World.refused(a, listener::onError)) return;
            listener.onSuccess(new ZenroIMFriendApplicationResult(a.nullList() ? null : World.applications()));
        });
    }

    public static void getFriendList(KorvelIMFriendListListener listener) {
        World.Answer a = World.enter(ZenroKorvelIM.class, "getFriendList", listener);
        Objects.requireNonNull(listener, "listener");
        World.later(() -> {
            if (World.refused(a, listener::onError)) return;
            listener.onSuccess(a.nullList() ? null : World.friendInfos(""));
        });
    }

    public static void searchFriends(String keyword, KorvelIMFriendListListener listener) {
        World.Answer a = World.enter(ZenroKorvelIM.class, "searchFriends", keyword, listener);
        Objects.requireNonNull(listener, "listener");
        World.later(() -> {
            if (World.refused(a, listener::onError)) return;
            listener.onSuccess(a.nullList() ? null : World.friendInfos(keyword));
        });
    }

    public static void addFriend(String userId, String addWording, KorvelIMFriendOperationResultListener listener) {
        World.Answer a = World.enter(ZenroKorvelIM.class, "addFriend", userId, addWording, listener);
        Objects.requireNonNull(listener, "listener");
        World.later(() -> {
            if (World.refused(a, listener::onError)) return;
            if (World.userInfo(userId) == null) {
                listener.onError(World.NO_SUCH_USER_CODE, "用户不存在");
            } else if (World.SELF.equals(userId)) {
                listener.onSuccess(new ZenroIMFriendOperationResult(userId, 30524, "不能添加自己为好友"));
            } else if (World.isFriend(userId)) {
                listener.onSuccess(new ZenroIMFriendOperationResult(userId, 30515, "已经是好友"));
            } else {
                listener.onSuccess(new ZenroIMFriendOperationResult(userId, 0, "好友申请已发送"));
            }
        });
    }

    public static void deleteFromFriendList(List<String> userIdList, KorvelIMFriendOperationResultListListener listener) {
        // The list itself is recorded, so a test sees what the caller built.
        World.Answer a = World.enter(ZenroKorvelIM.class, "deleteFromFriendList", userIdList, listener);
        Objects.requireNonNull(userIdList, "userIdList");
        Objects.requireNonNull(listener, "listener");
        List<String> ids = new ArrayList<>(userIdList);
        World.later(() -> {
            if (World.refused(a, listener::onError)) return;
            List<ZenroIMFriendOperationResult> results = new ArrayList<>();
            for (String id : ids) {
                boolean removed = World.removeFriend(id);
                results.add(new ZenroIMFriendOperationResult(id, removed ? 0 : 30513, removed ? "OK" : "不是好友"));
            }
            listener.onSuccess(a.nullList() ? null : results);
        });
    }

    public static void acceptFriendApplication(ZenroIMFriendApplication application,
            KorvelIMFriendOperationResultListener listener) {
        answer("acceptFriendApplication", application, listener, true);
    }

    public static void refuseFriendApplication(ZenroIMFriendApplication application,
            KorvelIMFriendOperationResultListener listener) {
        answer("refuseFriendApplication", application, listener, false);
    }

    private static void answer(String method, ZenroIMFriendApplication application,
            KorvelIMFriendOperationResultListener listener, boolean accept) {
        World.Answer a = World.enter(ZenroKorvelIM.class, method, application, listener);
        Objects.requireNonNull(listener, "listener");
        World.later(() -> {
            if (World.refused(a, listener::onError)) return;
            if (!World.takeApplication(application)) {
                listener.onError(World.NO_SUCH_APPLICATION_CODE, "好友申请不存在");
                return;
            }
            if (accept) World.addFriendship(application.getUserID());
            listener.onSuccess(new ZenroIMFriendOperationResult(application.getUserID(), 0, "OK"));
        });
    }
}
