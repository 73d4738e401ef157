package com.q5170.sdk.im.korvel.listener;

import com.q5170.sdk.im.bean.ZenroIMFriendOperationResult;
import java.util.List;

public interface KorvelIMFriendOperationResultListListener {
    void onSuccess(List<ZenroIMFriendOperationResult> value);

    void onError(int code, String message);
}
