package android.content;

// The desktop's stand-in for a phone's context: only what the platform SDK is handed.
public class Context {
    public Context() {}
}
