package android.app;

import android.content.Context;
import android.os.Handler;
import android.os.Looper;
import java.util.concurrent.atomic.AtomicInteger;

// The activity a desktop game is hosted in. As on a phone, the process has one interface thread
// with a message queue: runOnUiThread posts to it (or runs at once when called there), and
// widgets may be touched only there.
public class Activity extends Context {
    private static final AtomicInteger OUTSTANDING = new AtomicInteger();

    private final Handler ui = new Handler(Looper.getMainLooper());

    public Activity() {}

    public void runOnUiThread(Runnable action) {
        if (Thread.currentThread() == ui.getLooper().getThread()) {
            action.run();
            return;
        }
        OUTSTANDING.incrementAndGet();
        ui.post(() -> {
            try {
                action.run();
            } finally {
                OUTSTANDING.decrementAndGet();
            }
        });
    }

    // Nothing handed to the interface thread is waiting or running.
    public static boolean uiThreadIdle() { return OUTSTANDING.get() == 0; }

    @Override
    public String toString() { return "activity"; }
}
