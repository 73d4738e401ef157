package com.q5170.sdk.login.listener;

public interface ZenroAntiListener {
    void onAnti(int code, String message);
}
