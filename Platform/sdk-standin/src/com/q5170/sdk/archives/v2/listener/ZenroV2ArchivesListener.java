package com.q5170.sdk.archives.v2.listener;

public interface ZenroV2ArchivesListener {
    void onSuccess(Object dataBean);

    void onFailed(int code, String message);
}
