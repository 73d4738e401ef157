package rail.engine;

import java.lang.ref.Cleaner;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

// A Java interface implemented in C++: every call of the proxy goes to the native object with
// this id. When Java lets go of the proxy the native side is told, so the C++ object lives
// exactly as long as Java can still call it.
public final class NativeInterface implements InvocationHandler {
    private static final Cleaner CLEANER = Cleaner.create();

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
        CLEANER.register(proxy, () -> release(id));
        return proxy;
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
