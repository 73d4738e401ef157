package com.q5170.sdk.im.listener;

public interface ZenroIMInitListener {
    void onSuccess();

    void onFailed(int code, String message);
}
