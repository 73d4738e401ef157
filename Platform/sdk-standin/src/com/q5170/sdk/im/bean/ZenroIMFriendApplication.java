package com.q5170.sdk.im.bean;

// A friend application received; the SDK knows it by identity, as the platform's does.
public final class ZenroIMFriendApplication {
    private final String userID;
    private final String nickname;
    private final String faceUrl;
    private final String addWording;

    public ZenroIMFriendApplication(String userID, String nickname, String faceUrl, String addWording) {
        this.userID = userID;
        this.nickname = nickname;
        this.faceUrl = faceUrl;
        this.addWording = addWording;
    }

    public String getUserID() { return userID; }

    public String getNickname() { return nickname; }

    public String getFaceUrl() { return faceUrl; }

    public String getAddWording() { return addWording; }

    @Override
    public String toString() { return "ZenroIMFriendApplication{" + userID + "}"; }
}
