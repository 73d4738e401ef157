package com.q5170.sdk.im.bean;

public final class ZenroIMUserInfo {
    private final String userID;
    private final String nickName;
    private final String faceUrl;

    public ZenroIMUserInfo(String userID, String nickName, String faceUrl) {
        this.userID = userID;
        this.nickName = nickName;
        this.faceUrl = faceUrl;
    }

    public String getUserID() { return userID; }

    public String getNickName() { return nickName; }

    public String getFaceUrl() { return faceUrl; }

    @Override
    public String toString() { return "ZenroIMUserInfo{" + userID + "}"; }
}
