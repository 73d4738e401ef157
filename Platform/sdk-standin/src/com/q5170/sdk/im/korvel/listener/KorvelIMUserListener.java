package com.q5170.sdk.im.korvel.listener;

import com.q5170.sdk.im.bean.ZenroIMUserInfo;

public interface KorvelIMUserListener {
    void onSuccess(ZenroIMUserInfo value);

    void onError(int code, String message);
}
