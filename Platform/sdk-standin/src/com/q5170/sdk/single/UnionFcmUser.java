package com.q5170.sdk.single;

public final class UnionFcmUser {
    private final String userId;
    private final String nick;
    private final int type;
    private final String accessToken;

    public UnionFcmUser(String userId, String nick, int type, String accessToken) {
        this.userId = userId;
        this.nick = nick;
        this.type = type;
        this.accessToken = accessToken;
    }

    public String getUserId() { return userId; }

    public String getNick() { return nick; }

    // A number on the platform's side; the game keeps it as text.
    public int getType() { return type; }

    public String getAccessToken() { return accessToken; }

    // Never the token: this text ends up in logs.
    @Override
    public String toString() { return "UnionFcmUser{" + userId + "}"; }
}
