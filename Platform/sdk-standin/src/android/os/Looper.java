package android.os;

import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;

// A thread's message queue, as a phone's: a thread that prepared one runs what is posted to it
// in order, and only such a thread may touch widgets (a toast).
public final class Looper {
    private static final ThreadLocal<Looper> MINE = new ThreadLocal<>();
    private static Looper main;

    private final BlockingQueue<Runnable> queue = new LinkedBlockingQueue<>();
    private final Thread thread;

    private Looper(Thread thread) { this.thread = thread; }

    public static void prepare() {
        if (MINE.get() != null) throw new RuntimeException("Only one Looper may be created per thread");
        MINE.set(new Looper(Thread.currentThread()));
    }

    // The interface thread's looper, started on first use: the one thread of the process that
    // may touch widgets.
    public static synchronized Looper getMainLooper() {
        if (main == null) main = startInterfaceThread();
        return main;
    }

    private static Looper startInterfaceThread() {
        CountDownLatch ready = new CountDownLatch(1);
        Looper[] looper = new Looper[1];
        Thread t = new Thread(() -> {
            prepare();
            looper[0] = myLooper();
            ready.countDown();
            loop();
        }, "activity-ui");
        t.setDaemon(true);
        t.start();
        try {
            ready.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("the interface thread did not start", e);
        }
        return looper[0];
    }

    // Null on a thread that never called prepare().
    public static Looper myLooper() { return MINE.get(); }

    public Thread getThread() { return thread; }

    void post(Runnable message) { queue.add(message); }

    // Runs this thread's messages for ever. A message that throws is reported and the queue goes
    // on; on a phone it would end the app.
    public static void loop() {
        Looper me = myLooper();
        if (me == null) throw new RuntimeException("No Looper; Looper.prepare() wasn't called on this thread.");
        for (;;) {
            Runnable message;
            try {
                message = me.queue.take();
            } catch (InterruptedException e) {
                return;
            }
            try {
                message.run();
            } catch (RuntimeException | Error e) {
                System.err.println("Exception on the interface thread: " + e);
            }
        }
    }
}
