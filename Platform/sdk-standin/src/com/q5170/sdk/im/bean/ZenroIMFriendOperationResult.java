package com.q5170.sdk.im.bean;

public final class ZenroIMFriendOperationResult {
    private final String userId;
    private final int code;
    private final String message;

    public ZenroIMFriendOperationResult(String userId, int code, String message) {
        this.userId = userId;
        this.code = code;
        this.message = message;
    }

    public String getUserId() { return userId; }

    // A number, as the platform's codes are: the game reads it as text.
    public int getCode() { return code; }

    public String getMessage() { return message; }

    @Override
    public String toString() { return "ZenroIMFriendOperationResult{" + userId + ", " + code + "}"; }
}
