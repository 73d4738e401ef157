package rail.standin;

import java.util.Arrays;

// Scripts the world from outside the game, for playing the platform's failures by hand:
// RAIL_PLATFORM_SCRIPT="fail ZenroKorvelIM.getFriendList 7 网络错误; delay 1000; signIn".
// Commands, separated by ";": delay MS, invitationDelay MS, inviteeDelay MS, fail CALL CODE
// MESSAGE, throw CALL MESSAGE, nullList CALL, signIn, newThreads. A bad command is reported and
// skipped; the others still apply.
final class PlatformScript {
    private PlatformScript() {}

    static void apply(String script) {
        if (script == null) return;
        for (String command : script.split(";")) {
            String[] words = command.trim().split("\\s+");
            if (words[0].isEmpty()) continue;
            try {
                run(words);
            } catch (RuntimeException e) {
                System.err.println("RAIL_PLATFORM_SCRIPT: \"" + command.trim() + "\": " + e.getMessage());
            }
        }
    }

    private static void run(String[] w) {
        switch (w[0]) {
            case "delay": Control.setDelayMillis(number(w, 1)); break;
            case "invitationDelay": Control.setInvitationDelayMillis(number(w, 1)); break;
            case "inviteeDelay": Control.setInviteeDelayMillis(number(w, 1)); break;
            case "fail": Control.failNext(word(w, 1), number(w, 2), rest(w, 3)); break;
            case "throw": Control.throwNext(word(w, 1), rest(w, 2)); break;
            case "nullList": Control.nullListNext(word(w, 1)); break;
            case "signIn": Control.signIn(); break;
            case "newThreads": Control.answerOnNewThread(true); break;
            default: throw new IllegalArgumentException("unknown command " + w[0]);
        }
    }

    private static String word(String[] w, int i) {
        if (i >= w.length) throw new IllegalArgumentException("missing argument " + i);
        return w[i];
    }

    private static int number(String[] w, int i) {
        try {
            return Integer.parseInt(word(w, i));
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("argument " + i + " is not a whole number: " + w[i]);
        }
    }

    private static String rest(String[] w, int from) {
        return String.join(" ", Arrays.copyOfRange(w, Math.min(from, w.length), w.length));
    }
}
