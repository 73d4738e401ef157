package android.widget;

import android.content.Context;
import android.os.Looper;
import rail.standin.World;

// Short notices; the desktop game shows each one for a moment over whatever scene is up. As on
// a phone, only a thread with a message queue (the activity's interface thread) may make or
// show one.
public final class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    private final String text;
    private final int duration;

    private Toast(String text, int duration) {
        requireLooper();
        this.text = text;
        this.duration = duration;
    }

    public static Toast makeText(Context context, CharSequence text, int duration) {
        if (context == null) throw new NullPointerException("context");
        return new Toast(String.valueOf(text), duration);
    }

    public void show() {
        requireLooper();
        World.toast(text, duration);
    }

    private static void requireLooper() {
        if (Looper.myLooper() == null) {
            throw new RuntimeException("Can't toast on a thread that has not called Looper.prepare()");
        }
    }
}
