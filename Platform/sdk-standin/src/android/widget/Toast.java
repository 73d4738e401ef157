package android.widget;

import android.content.Context;
import rail.standin.World;

// Short notices; the desktop game shows each one for a moment over whatever scene is up.
public final class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    private final String text;
    private final int duration;

    private Toast(String text, int duration) {
        this.text = text;
        this.duration = duration;
    }

    public static Toast makeText(Context context, CharSequence text, int duration) {
        if (context == null) throw new NullPointerException("context");
        return new Toast(String.valueOf(text), duration);
    }

    public void show() {
        World.toast(text, duration);
    }
}
