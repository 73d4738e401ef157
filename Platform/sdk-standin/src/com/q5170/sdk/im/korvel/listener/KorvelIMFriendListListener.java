package com.q5170.sdk.im.korvel.listener;

import com.q5170.sdk.im.bean.ZenroIMFriendInfo;
import java.util.List;

public interface KorvelIMFriendListListener {
    void onSuccess(List<ZenroIMFriendInfo> value);

    void onError(int code, String message);
}
