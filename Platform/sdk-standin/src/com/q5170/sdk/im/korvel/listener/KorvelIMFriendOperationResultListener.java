package com.q5170.sdk.im.korvel.listener;

import com.q5170.sdk.im.bean.ZenroIMFriendOperationResult;

public interface KorvelIMFriendOperationResultListener {
    void onSuccess(ZenroIMFriendOperationResult value);

    void onError(int code, String message);
}
