package rail.host;

import android.app.Activity;
import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

// The game hosted as a phone hosts it: the activity loads the game's native library (whose
// JNI_OnLoad takes this VM and this class's loader), hands itself over as the host activity and
// drives the game's frames until the game ends.
public class GameActivity extends Activity {
    // What nativeStart answers while a window is open and wants frames.
    private static final int RUNNING = -1;

    public GameActivity() {}

    // Plays with the game's options; returns the game's exit code.
    public final int play(String library, String[] args) {
        System.loadLibrary(library);
        int code = nativeStart(this, args);
        if (code != RUNNING) return code;
        while (nativeFrame()) {
            // Each frame waits for input or the display itself.
        }
        return nativeStop();
    }

    // On desktop: java -cp APP.jar:STANDIN.jar -Djava.library.path=DIR rail.host.GameActivity
    // [options]. A phone loads an app's classes through a loader of the app's own, which threads
    // the VM did not start cannot see; this does the same, so the game meets that here too.
    // -Drail.host.library=NAME loads another library built from the same code (a test host).
    public static void main(String[] args) throws ReflectiveOperationException, MalformedURLException {
        List<URL> jars = new ArrayList<>();
        for (String entry : System.getProperty("java.class.path").split(File.pathSeparator)) {
            if (!entry.isEmpty()) jars.add(new File(entry).toURI().toURL());
        }
        ClassLoader app = new URLClassLoader("app", jars.toArray(new URL[0]), ClassLoader.getPlatformClassLoader());
        Class<?> activity = app.loadClass(GameActivity.class.getName());
        Object instance = activity.getConstructor().newInstance();
        String library = System.getProperty("rail.host.library", "rail-puzzle");
        int code;
        try {
            code = (Integer) activity.getMethod("play", String.class, String[].class).invoke(instance, library, args);
        } catch (InvocationTargetException e) {
            Throwable cause = e.getCause();
            System.err.println("rail-puzzle: the Java host stopped: " + cause);
            code = 1;
        }
        System.exit(code);
    }

    private static native int nativeStart(GameActivity activity, String[] args);

    private static native boolean nativeFrame();

    private static native int nativeStop();
}
