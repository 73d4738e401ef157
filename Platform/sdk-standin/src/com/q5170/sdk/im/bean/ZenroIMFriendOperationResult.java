package com.q5170.sdk.im.bean;

public final class ZenroIMFriendOperationResult {
    private final String userId;
    private final String code;
    private final String message;

    public ZenroIMFriendOperationResult(String userId, String code, String message) {
        this.userId = userId;
        this.code = code;
        this.message = message;
    }

    public String getUserId() { return userId; }

    public String getCode() { return code; }

    public String getMessage() { return message; }

    @Override
    public String toString() { return "ZenroIMFriendOperationResult{" + userId + ", " + code + "}"; }
}
