package rail.engine;

import java.lang.reflect.Constructor;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Deque;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

// The engine's native side calls Java by name with boxed arguments; this picks the public
// method the arguments fit and rethrows what the method threw, not a reflection wrapper.
public final class Invoke {
    private static final ClassLoader LOADER = Invoke.class.getClassLoader();
    private static final ConcurrentHashMap<List<Object>, Method> METHODS = new ConcurrentHashMap<>();

    private Invoke() {}

    public static Class<?> find(String name) throws ClassNotFoundException {
        return Class.forName(name, true, LOADER);
    }

    public static Object callStatic(Class<?> cls, String name, Object[] args) throws Throwable {
        return invoke(method(cls, name, args, true), null, args);
    }

    public static Object call(Object target, String name, Object[] args) throws Throwable {
        if (target == null) throw new NullPointerException("cannot call " + name + " on null");
        return invoke(method(target.getClass(), name, args, false), target, args);
    }

    public static Object create(Class<?> cls, Object[] args) throws Throwable {
        Constructor<?> best = null;
        for (Constructor<?> c : cls.getConstructors()) {
            if (fits(c.getParameterTypes(), args)
                    && (best == null || narrower(c.getParameterTypes(), best.getParameterTypes()))) {
                best = c;
            }
        }
        if (best == null) {
            throw new NoSuchMethodException(cls.getName() + " has no public constructor for " + describe(args));
        }
        try {
            return best.newInstance(args);
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }

    public static Object getStatic(Class<?> cls, String name) throws Throwable {
        return cls.getField(name).get(null);
    }

    private static Object invoke(Method m, Object target, Object[] args) throws Throwable {
        try {
            return m.invoke(target, args);
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }

    private static Method method(Class<?> cls, String name, Object[] args, boolean isStatic)
            throws NoSuchMethodException {
        List<Object> key = new ArrayList<>(args.length + 2);
        key.add(cls);
        key.add(name);
        for (Object a : args) key.add(a == null ? Void.class : a.getClass());
        Method cached = METHODS.get(key);
        if (cached != null) return cached;
        Method found = search(cls, name, args, isStatic);
        if (found == null) {
            throw new NoSuchMethodException(cls.getName() + "." + name + " for " + describe(args));
        }
        METHODS.put(key, found);
        return found;
    }

    // A method of a class that is not public (a JDK list's inner class) cannot be invoked even
    // when it is public itself, so the search goes up to the public types that declare it.
    private static Method search(Class<?> cls, String name, Object[] args, boolean isStatic) {
        Deque<Class<?>> queue = new ArrayDeque<>();
        Set<Class<?>> seen = new HashSet<>();
        queue.add(cls);
        while (!queue.isEmpty()) {
            Class<?> c = queue.poll();
            if (!seen.add(c)) continue;
            if (Modifier.isPublic(c.getModifiers())) {
                Method best = null;
                for (Method m : c.getMethods()) {
                    if (m.getName().equals(name) && Modifier.isStatic(m.getModifiers()) == isStatic
                            && fits(m.getParameterTypes(), args)
                            && (best == null || narrower(m.getParameterTypes(), best.getParameterTypes()))) {
                        best = m;
                    }
                }
                if (best != null) return best;
            }
            if (isStatic) break;
            if (c.getSuperclass() != null) queue.add(c.getSuperclass());
            queue.addAll(Arrays.asList(c.getInterfaces()));
        }
        return null;
    }

    private static boolean fits(Class<?>[] params, Object[] args) {
        if (params.length != args.length) return false;
        for (int i = 0; i < params.length; ++i) {
            Class<?> p = params[i];
            Object a = args[i];
            if (a == null) {
                if (p.isPrimitive()) return false;
            } else if (!box(p).isInstance(a)) {
                return false;
            }
        }
        return true;
    }

    // Of two overloads that both fit, the one Java itself would pick for these arguments:
    // remove(int) over remove(Object) for an int, append(String) over append(Object).
    private static boolean narrower(Class<?>[] a, Class<?>[] b) {
        boolean strictly = false;
        for (int i = 0; i < a.length; ++i) {
            if (!box(b[i]).isAssignableFrom(box(a[i]))) return false;
            if (box(a[i]) != box(b[i])) strictly = true;
        }
        return strictly;
    }

    private static Class<?> box(Class<?> p) {
        if (!p.isPrimitive()) return p;
        if (p == int.class) return Integer.class;
        if (p == boolean.class) return Boolean.class;
        if (p == long.class) return Long.class;
        if (p == double.class) return Double.class;
        if (p == float.class) return Float.class;
        if (p == short.class) return Short.class;
        if (p == byte.class) return Byte.class;
        if (p == char.class) return Character.class;
        return Void.class;
    }

    private static String describe(Object[] args) {
        StringBuilder s = new StringBuilder("(");
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) s.append(", ");
            s.append(args[i] == null ? "null" : args[i].getClass().getName());
        }
        return s.append(")").toString();
    }
}
