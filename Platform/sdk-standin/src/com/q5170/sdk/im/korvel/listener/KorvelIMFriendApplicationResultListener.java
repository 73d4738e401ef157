package com.q5170.sdk.im.korvel.listener;

import com.q5170.sdk.im.bean.ZenroIMFriendApplicationResult;

public interface KorvelIMFriendApplicationResultListener {
    void onSuccess(ZenroIMFriendApplicationResult value);

    void onError(int code, String message);
}
