package com.q5170.sdk.single;

import android.app.Activity;
import java.util.Objects;
import java.util.UUID;
import rail.standin.World;

public final class UnionFcmSDK {
    private UnionFcmSDK() {}

    public static void init(Activity activity, UnionFcmParam param, UnionV2FcmListener listener) {
        World.Answer a = World.enter(UnionFcmSDK.class, "init", activity, param, listener);
        Objects.requireNonNull(activity, "activity");
        Objects.requireNonNull(param, "param");
        Objects.requireNonNull(listener, "listener");
        World.later(() -> {
            if (a.failed()) {
                listener.onFailed(a.code(), a.message());
            } else if (param.getGameId() == null || !param.getGameId().matches("[0-9]+")) {
                listener.onFailed(World.INVALID_ID_CODE, "invalid gameId");
            } else {
                // A fresh token each sign-in, never a fixed one.
                listener.onSucceed(new UnionFcmUser(World.SELF, World.userInfo(World.SELF).getNickName(), 1,
                        UUID.randomUUID().toString()));
            }
        });
    }
}
