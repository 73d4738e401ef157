package android.os;

// Hands messages to one looper's thread.
public class Handler {
    private final Looper looper;

    public Handler(Looper looper) { this.looper = looper; }

    public final Looper getLooper() { return looper; }

    public final boolean post(Runnable message) {
        looper.post(message);
        return true;
    }
}
