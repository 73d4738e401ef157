package rail.standin;

import android.app.Activity;
import java.util.ArrayList;
import java.util.List;

// What tests and the desktop game use to script the stand-in platform and read back what the
// SDK was asked. A call is named by its class's simple name and method, as
// "ZenroKorvelIM.getFriendList" or "UnionFcmSDK.init".
//
// The world at reset: the player u1001 "矿工小明"; friends u1002 "Alice", u1003 "李雷",
// u1004 "Bob_88" (rejects invitations), u1007 "王小二"; applications from u1005 "韩梅梅" and
// u1006 "Zoë 🚂"; u1008 "Charlie" is no friend and never answers invitations. Answers come
// 150 ms after the call; an invitation from u1002 arrives 3 s after a signaling listener is
// added; invited players answer after 2 s. IM calls other than init and sign-in need a
// signed-in player.
public final class Control {
    private Control() {}

    public static void reset() { World.reset(); }

    public static void setDelayMillis(int millis) { World.setDelay(millis); }

    // Negative: no invitation arrives by itself.
    public static void setInvitationDelayMillis(int millis) { World.setInvitationDelay(millis); }

    // How long an invited player takes to answer (one who ignores it times out after 2.5 times as long).
    public static void setInviteeDelayMillis(int millis) { World.setInviteeDelay(millis); }

    // Each answer from a new thread of its own rather than the SDK's one thread.
    public static void answerOnNewThread(boolean on) { World.setNewThreadPerAnswer(on); }

    // The next call answers through its listener's error handler with this code and message.
    public static void failNext(String call, int code, String message) {
        World.Script s = new World.Script();
        s.fail = true;
        s.code = code;
        s.message = message;
        World.script(call, s);
    }

    // The next call throws an IllegalStateException with this message, before anything happens.
    public static void throwNext(String call, String message) {
        World.Script s = new World.Script();
        s.throwMessage = message;
        World.script(call, s);
    }

    // The next call answers with a null list (the application list inside its result, for
    // the application call).
    public static void nullListNext(String call) {
        World.Script s = new World.Script();
        s.nullList = true;
        World.script(call, s);
    }

    // The player as if initialised and signed in.
    public static void signIn() { World.signIn(true); }

    public static boolean signedIn() { return World.signedIn(); }

    public static void addUser(String id, String nick, String faceUrl) { World.user(id, nick, faceUrl); }

    // The player's own nickname, which the sign-in hands back.
    public static void setPlayerNickname(String nick) { World.setPlayerNickname(nick); }

    // Where the users with a picture keep it: base + user id + ".png".
    public static void setAvatarBase(String base) { World.setAvatarBase(base); }

    public static void setFaceUrl(String id, String faceUrl) { World.existing(id).faceUrl = faceUrl; }

    // "accept", "reject" or "ignore" (times out).
    public static void setInviteAnswer(String id, String answer) { World.existing(id).inviteAnswer = answer; }

    public static void addFriend(String id) { World.addFriendship(id); }

    public static boolean isFriend(String id) { return World.isFriend(id); }

    public static void addApplication(String id, String wording) { World.application(id, wording); }

    public static int applicationCount() { return World.applications().size(); }

    // An invitation from `inviter` after `delayMillis`; returns its invite id.
    public static String receiveInvitation(String inviter, String data, int delayMillis) {
        return World.receiveInvitation(inviter, data, delayMillis);
    }

    public static int callCount() { return World.calls().size(); }

    public static Call call(int index) { return World.calls().get(index); }

    public static Call lastCall() {
        List<Call> calls = World.calls();
        return calls.isEmpty() ? null : calls.get(calls.size() - 1);
    }

    // Every call as text, in order.
    public static List<String> callTexts() {
        List<String> texts = new ArrayList<>();
        for (Call c : World.calls()) texts.add(c.toString());
        return texts;
    }

    public static void clearCalls() { World.clearCalls(); }

    public static List<String> toasts() { return World.toasts(); }

    public static void setToastListener(ToastListener listener) { World.setToastListener(listener); }

    // The name of the thread the latest notice was shown on.
    public static String lastToastThread() { return World.lastToastThread(); }

    // The name of the thread the latest answer ran on.
    public static String lastAnswerThread() { return World.lastAnswerThread(); }

    // No answer is waiting to be sent and nothing waits on the activity's interface thread.
    public static boolean idle() { return World.idle() && Activity.uiThreadIdle(); }

    // Runs `action` on the SDK's thread: a callback from Java's side, for measuring.
    public static void runOnSdkThread(Runnable action) { World.later(action, 0); }
}
