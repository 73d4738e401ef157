package com.q5170.sdk.im.bean;

public final class ZenroIMFriendInfo {
    private final String userID;
    private final ZenroIMUserInfo userProfile;

    public ZenroIMFriendInfo(String userID, ZenroIMUserInfo userProfile) {
        this.userID = userID;
        this.userProfile = userProfile;
    }

    public String getUserID() { return userID; }

    public ZenroIMUserInfo getUserProfile() { return userProfile; }

    @Override
    public String toString() { return "ZenroIMFriendInfo{" + userID + "}"; }
}
