package rail.standin;

import com.q5170.sdk.im.bean.ZenroIMFriendApplication;
import com.q5170.sdk.im.bean.ZenroIMFriendInfo;
import com.q5170.sdk.im.bean.ZenroIMUserInfo;
import com.q5170.sdk.im.listener.ZenroIMSignalingListener;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

// The platform the stand-in SDK talks to: users, friends, applications, invitations, kept in
// memory. Every answer comes later, on the SDK's own thread, as the platform's would.
public final class World {
    public static final String SELF = "u1001";

    public static final int NOT_INITIALISED_CODE = 6013;
    public static final int NOT_SIGNED_IN_CODE = 6014;
    public static final int INVALID_ID_CODE = 6002;
    public static final int NO_SUCH_USER_CODE = 6017;
    public static final int NO_SUCH_APPLICATION_CODE = 6018;
    public static final int NO_SUCH_INVITATION_CODE = 6019;

    static final class User {
        final String id;
        final String nick;
        String faceUrl;
        String inviteAnswer = "accept";

        User(String id, String nick, String faceUrl) {
            this.id = id;
            this.nick = nick;
            this.faceUrl = faceUrl;
        }

        ZenroIMUserInfo info() { return new ZenroIMUserInfo(id, nick, faceUrl); }
    }

    // What the next call of a method answers instead of its usual result.
    static final class Script {
        String throwMessage;
        boolean fail;
        int code;
        String message;
        boolean nullList;
    }

    // The scripted part of one answer, taken when the call arrived.
    public static final class Answer {
        final boolean fail;
        final int code;
        final String message;
        final boolean nullList;

        Answer(Script s) {
            fail = s != null && s.fail;
            code = fail ? s.code : 0;
            message = fail ? s.message : null;
            nullList = s != null && s.nullList;
        }

        public boolean failed() { return fail; }

        public int code() { return code; }

        public String message() { return message; }

        public boolean nullList() { return nullList; }
    }

    private static final ScheduledExecutorService SDK = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread t = new Thread(r, "zenro-sdk");
        t.setDaemon(true);
        return t;
    });
    private static final AtomicInteger OUTSTANDING = new AtomicInteger();
    private static final AtomicInteger THREADS = new AtomicInteger();

    private static final Map<String, User> users = new LinkedHashMap<>();
    private static final List<String> friends = new ArrayList<>();
    private static final List<ZenroIMFriendApplication> applications = new ArrayList<>();
    private static final List<ZenroIMSignalingListener> signaling = new ArrayList<>();
    private static final Map<String, String> invitations = new HashMap<>();
    private static final Map<String, Deque<Script>> scripts = new HashMap<>();
    private static final List<Call> calls = new ArrayList<>();
    private static final List<String> toasts = new ArrayList<>();
    private static final List<Object[]> unheard = new ArrayList<>();
    private static String lastToastThread = "";
    private static ToastListener toastListener;
    private static boolean initialised;
    private static boolean signedIn;
    private static int delayMillis;
    private static int invitationDelayMillis;
    private static int inviteeDelayMillis;
    private static boolean newThreadPerAnswer;
    private static int generation;
    private static int nextInvitation;
    private static String lastAnswerThread = "";

    static {
        reset();
    }

    private World() {}

    public static synchronized void reset() {
        ++generation;
        users.clear();
        friends.clear();
        applications.clear();
        signaling.clear();
        invitations.clear();
        scripts.clear();
        calls.clear();
        toasts.clear();
        unheard.clear();
        initialised = false;
        signedIn = false;
        delayMillis = 150;
        invitationDelayMillis = 3000;
        inviteeDelayMillis = 2000;
        newThreadPerAnswer = false;
        nextInvitation = 1;
        user(SELF, "矿工小明", "");
        user("u1002", "Alice", "https://avatar.q5170.invalid/u1002.png");
        user("u1003", "李雷", "https://avatar.q5170.invalid/u1003.png");
        user("u1004", "Bob_88", "").inviteAnswer = "reject";
        user("u1005", "韩梅梅", "https://avatar.q5170.invalid/u1005.png");
        user("u1006", "Zoë 🚂", "");
        user("u1007", "王小二", "https://avatar.q5170.invalid/u1007.png");
        user("u1008", "Charlie", "").inviteAnswer = "ignore";
        friends.addAll(List.of("u1002", "u1003", "u1004", "u1007"));
        application("u1005", "一起挖金子吧");
        application("u1006", "一眼相中你");
        PlatformScript.apply(System.getenv("RAIL_PLATFORM_SCRIPT"));
    }

    // SDK side.

    // Records the call, throws what was scripted for it, and takes its scripted answer.
    public static Answer enter(Class<?> owner, String method, Object... args) {
        Script script;
        synchronized (World.class) {
            calls.add(new Call(owner.getName(), method, args));
            Deque<Script> queue = scripts.get(owner.getSimpleName() + "." + method);
            script = queue == null ? null : queue.poll();
        }
        if (script != null && script.throwMessage != null) throw new IllegalStateException(script.throwMessage);
        return new Answer(script);
    }

    // Where a refused call sends its code and message.
    public interface Refusal {
        void send(int code, String message);
    }

    // Refuses a call that was scripted to fail or needs a signed-in player; true if it did.
    public static boolean refused(Answer a, Refusal refuse) {
        if (a.failed()) {
            refuse.send(a.code(), a.message());
            return true;
        }
        if (!signedIn()) {
            refuse.send(NOT_SIGNED_IN_CODE, "未登录");
            return true;
        }
        return false;
    }

    public static void later(Runnable answer) {
        later(answer, currentDelay());
    }

    public static void later(Runnable answer, int delay) {
        final int at = currentGeneration();
        OUTSTANDING.incrementAndGet();
        Runnable guarded = () -> {
            try {
                if (at != currentGeneration()) return;
                synchronized (World.class) {
                    lastAnswerThread = Thread.currentThread().getName();
                }
                answer.run();
            } finally {
                OUTSTANDING.decrementAndGet();
            }
        };
        if (newThreadPerAnswer()) {
            Thread t = new Thread(() -> {
                sleep(delay);
                guarded.run();
            }, "zenro-sdk-" + THREADS.incrementAndGet());
            t.setDaemon(true);
            t.start();
        } else {
            SDK.schedule(guarded, delay, TimeUnit.MILLISECONDS);
        }
    }

    public static synchronized void initialise() { initialised = true; }

    public static synchronized boolean initialised() { return initialised; }

    public static synchronized void signIn(boolean in) {
        if (in) initialised = true;
        signedIn = in;
    }

    public static synchronized boolean signedIn() { return signedIn; }

    public static synchronized ZenroIMUserInfo userInfo(String id) {
        User u = users.get(id);
        return u == null ? null : u.info();
    }

    public static synchronized List<ZenroIMFriendInfo> friendInfos(String keyword) {
        List<ZenroIMFriendInfo> result = new ArrayList<>();
        String key = keyword == null ? "" : keyword.toLowerCase(Locale.ROOT);
        for (String id : friends) {
            User u = users.get(id);
            if (u.nick.toLowerCase(Locale.ROOT).contains(key) || id.toLowerCase(Locale.ROOT).contains(key)) {
                result.add(new ZenroIMFriendInfo(id, u.info()));
            }
        }
        return result;
    }

    public static synchronized boolean isFriend(String id) { return friends.contains(id); }

    public static synchronized boolean removeFriend(String id) { return friends.remove(id); }

    public static synchronized void addFriendship(String id) {
        if (users.containsKey(id) && !friends.contains(id) && !SELF.equals(id)) friends.add(id);
    }

    public static synchronized List<ZenroIMFriendApplication> applications() { return new ArrayList<>(applications); }

    // Applications are known by identity: only the object the SDK handed out answers.
    public static synchronized boolean takeApplication(Object application) {
        for (int i = 0; i < applications.size(); ++i) {
            if (applications.get(i) == application) {
                applications.remove(i);
                return true;
            }
        }
        return false;
    }

    public static synchronized void addSignaling(ZenroIMSignalingListener listener) { signaling.add(listener); }

    public static synchronized int invitationDelay() { return invitationDelayMillis; }

    public static synchronized int inviteeDelay() { return inviteeDelayMillis; }

    public static synchronized String newInvitationId() { return "inv-" + nextInvitation++; }

    public static synchronized boolean takeInvitation(String inviteId) { return invitations.remove(inviteId) != null; }

    public static synchronized String inviteAnswer(String id) {
        User u = users.get(id);
        return u == null ? "ignore" : u.inviteAnswer;
    }

    public static List<ZenroIMSignalingListener> signalingListeners() {
        synchronized (World.class) {
            return new ArrayList<>(signaling);
        }
    }

    // An invitation from another player arrives at every signaling listener.
    public static String receiveInvitation(String inviter, String data, int delay) {
        String id = newInvitationId();
        later(() -> {
            synchronized (World.class) {
                invitations.put(id, inviter);
            }
            for (ZenroIMSignalingListener l : signalingListeners()) {
                l.onReceiveNewInvitation(id, inviter, "", new ArrayList<>(List.of(SELF)), data);
            }
        }, delay);
        return id;
    }

    public static void toast(String text, int duration) {
        ToastListener listener;
        synchronized (World.class) {
            toasts.add(text);
            lastToastThread = Thread.currentThread().getName();
            listener = toastListener;
            if (listener == null) unheard.add(new Object[] {text, duration});
        }
        if (listener != null) listener.onToast(text, duration);
    }

    // Control side (see Control).

    static synchronized User user(String id, String nick, String faceUrl) {
        User u = new User(id, nick, faceUrl);
        users.put(id, u);
        return u;
    }

    static synchronized void setPlayerNickname(String nick) {
        user(SELF, nick, existing(SELF).faceUrl);
    }

    // Every user who has a picture keeps it at base + id + ".png" from now on.
    static synchronized void setAvatarBase(String base) {
        for (User u : users.values()) {
            if (!u.faceUrl.isEmpty()) u.faceUrl = base + u.id + ".png";
        }
        List<ZenroIMFriendApplication> moved = new ArrayList<>();
        for (ZenroIMFriendApplication a : applications) {
            moved.add(new ZenroIMFriendApplication(a.getUserID(), a.getNickname(), existing(a.getUserID()).faceUrl,
                    a.getAddWording()));
        }
        applications.clear();
        applications.addAll(moved);
    }

    static synchronized User existing(String id) {
        User u = users.get(id);
        if (u == null) throw new IllegalArgumentException("no user " + id);
        return u;
    }

    static synchronized ZenroIMFriendApplication application(String id, String wording) {
        User u = existing(id);
        ZenroIMFriendApplication a = new ZenroIMFriendApplication(id, u.nick, u.faceUrl, wording);
        applications.add(a);
        return a;
    }

    static synchronized void script(String call, Script s) {
        scripts.computeIfAbsent(call, k -> new ArrayDeque<>()).add(s);
    }

    static synchronized void setDelay(int millis) { delayMillis = millis; }

    static synchronized void setInvitationDelay(int millis) { invitationDelayMillis = millis; }

    static synchronized void setInviteeDelay(int millis) { inviteeDelayMillis = millis; }

    static synchronized void setNewThreadPerAnswer(boolean on) { newThreadPerAnswer = on; }

    // Notices shown before anyone listened (the game's screen listens once the VM is up) are
    // handed over first.
    static void setToastListener(ToastListener listener) {
        List<Object[]> waiting;
        synchronized (World.class) {
            toastListener = listener;
            waiting = new ArrayList<>(unheard);
            unheard.clear();
        }
        if (listener == null) return;
        for (Object[] t : waiting) listener.onToast((String) t[0], (Integer) t[1]);
    }

    static synchronized String lastToastThread() { return lastToastThread; }

    static synchronized List<Call> calls() { return new ArrayList<>(calls); }

    static synchronized void clearCalls() { calls.clear(); }

    static synchronized List<String> toasts() { return new ArrayList<>(toasts); }

    static synchronized String lastAnswerThread() { return lastAnswerThread; }

    static boolean idle() { return OUTSTANDING.get() == 0; }

    private static synchronized int currentDelay() { return delayMillis; }

    private static synchronized int currentGeneration() { return generation; }

    private static synchronized boolean newThreadPerAnswer() { return newThreadPerAnswer; }

    private static void sleep(int millis) {
        try {
            Thread.sleep(Math.max(0, millis));
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
