package rail.engine;

import java.lang.ref.PhantomReference;
import java.lang.ref.ReferenceQueue;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.Collections;
import java.util.HashSet;
import java.util.Set;

// A Java interface implemented in C++: every call of the proxy goes to the native object with
// this id. When Java lets go of the proxy the native side is told, so the C++ object lives
// exactly as long as Java can still call it. A reference queue tells, which every Java a phone
// may run has (Cleaner came late to phones).
public final class NativeInterface implements InvocationHandler {
    private static final ReferenceQueue<Object> GONE = new ReferenceQueue<>();
    // The references themselves must stay reachable until they are queued.
    private static final Set<Watch> WATCHED = Collections.synchronizedSet(new HashSet<>());

    static {
        Thread t = new Thread(NativeInterface::releaseGone, "rail-proxy-release");
        t.setDaemon(true);
        t.start();
    }

    private static final class Watch extends PhantomReference<Object> {
        final long id;

        Watch(Object proxy, long id) {
            super(proxy, GONE);
            this.id = id;
        }
    }

    private final long id;
    private final String name;

    private NativeInterface(long id, String name) {
        this.id = id;
        this.name = name;
    }

    public static Object implement(String interfaceName, long id) throws ClassNotFoundException {
        Class<?> type = Invoke.find(interfaceName);
        Object proxy = Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type},
                new NativeInterface(id, type.getSimpleName()));
        WATCHED.add(new Watch(proxy, id));
        return proxy;
    }

    private static void releaseGone() {
        for (;;) {
            try {
                Watch gone = (Watch) GONE.remove();
                WATCHED.remove(gone);
                release(gone.id);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals": return proxy == args[0];
                case "hashCode": return System.identityHashCode(proxy);
                default: return name + "@native" + id;
            }
        }
        deliver(id, method.getName(), args == null ? new Object[0] : args);
        return empty(method.getReturnType());
    }

    // What a void-like answer is for a method that returns something: C++ answers later.
    private static Object empty(Class<?> type) {
        if (!type.isPrimitive() || type == void.class) return null;
        if (type == boolean.class) return false;
        if (type == char.class) return '\0';
        if (type == long.class) return 0L;
        if (type == double.class) return 0.0;
        if (type == float.class) return 0.0f;
        if (type == short.class) return (short) 0;
        if (type == byte.class) return (byte) 0;
        return 0;
    }

    private static native void deliver(long id, String method, Object[] args);

    private static native void release(long id);
}
