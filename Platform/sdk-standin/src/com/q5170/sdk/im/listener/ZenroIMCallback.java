package com.q5170.sdk.im.listener;

public interface ZenroIMCallback {
    void onSuccess();

    void onError(int code, String message);
}
