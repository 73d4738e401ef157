package com.q5170.sdk.im.bean;

import java.util.List;

public final class ZenroIMFriendApplicationResult {
    private final List<ZenroIMFriendApplication> applications;

    public ZenroIMFriendApplicationResult(List<ZenroIMFriendApplication> applications) {
        this.applications = applications;
    }

    public List<ZenroIMFriendApplication> getZenroIMFriendApplicationList() { return applications; }

    @Override
    public String toString() { return "ZenroIMFriendApplicationResult" + applications; }
}
