package rail.zenro;

import android.app.Activity;
import android.widget.Toast;

// The platform menu's short notice. A toast may be made and shown only on the activity's
// interface thread, while the game's code runs on its own, so the whole of it is handed there.
public final class Notice {
    private Notice() {}

    public static void show(final Activity activity, final String text) {
        if (activity == null) throw new NullPointerException("activity");
        activity.runOnUiThread(() -> Toast.makeText(activity, text, Toast.LENGTH_SHORT).show());
    }
}
