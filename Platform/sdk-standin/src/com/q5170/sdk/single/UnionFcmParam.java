package com.q5170.sdk.single;

public final class UnionFcmParam {
    private final String gameId;
    private final int orientation;

    private UnionFcmParam(String gameId, int orientation) {
        this.gameId = gameId;
        this.orientation = orientation;
    }

    public String getGameId() { return gameId; }

    public int getOrientation() { return orientation; }

    @Override
    public String toString() { return "UnionFcmParam{gameId=" + gameId + ", orientation=" + orientation + "}"; }

    public static final class Builder {
        private String gameId;
        private int orientation;

        public Builder() {}

        public Builder setGameId(String gameId) {
            this.gameId = gameId;
            return this;
        }

        public Builder setOrientation(int orientation) {
            this.orientation = orientation;
            return this;
        }

        public UnionFcmParam build() { return new UnionFcmParam(gameId, orientation); }
    }
}
