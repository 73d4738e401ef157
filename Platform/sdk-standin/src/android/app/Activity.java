package android.app;

import android.content.Context;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

// The activity the desktop game hosts; its interface thread is a Java thread of its own.
public class Activity extends Context {
    private static final ExecutorService UI = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "activity-ui");
        t.setDaemon(true);
        return t;
    });

    public Activity() {}

    public void runOnUiThread(Runnable action) {
        UI.execute(action);
    }

    @Override
    public String toString() { return "activity"; }
}
