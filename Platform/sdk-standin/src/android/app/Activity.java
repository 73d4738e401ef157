package android.app;

import android.content.Context;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.atomic.AtomicInteger;

// The activity the desktop game hosts; its interface thread is a Java thread of its own.
public class Activity extends Context {
    private static final ExecutorService UI = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "activity-ui");
        t.setDaemon(true);
        return t;
    });
    private static final AtomicInteger OUTSTANDING = new AtomicInteger();

    public Activity() {}

    public void runOnUiThread(Runnable action) {
        OUTSTANDING.incrementAndGet();
        UI.execute(() -> {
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
