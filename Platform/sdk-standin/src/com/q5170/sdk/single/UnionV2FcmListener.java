package com.q5170.sdk.single;

public interface UnionV2FcmListener {
    void onSucceed(UnionFcmUser user);

    void onFailed(int code, String message);
}
