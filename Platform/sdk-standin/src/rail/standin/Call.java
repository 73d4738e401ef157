package rail.standin;

import java.lang.reflect.Proxy;
import java.util.Arrays;
import java.util.List;

// One call the SDK received, with its arguments as they arrived.
public final class Call {
    private final String className;
    private final String method;
    private final Object[] args;

    Call(String className, String method, Object[] args) {
        this.className = className;
        this.method = method;
        this.args = args.clone();
    }

    public String getClassName() { return className; }

    public String getMethod() { return method; }

    public int argCount() { return args.length; }

    public Object arg(int index) { return args[index]; }

    // "com.q5170.sdk.im.ZenroIM.invite(u1002, 一起来开黑吧, ZenroIMCallback)": listeners by
    // their interface, lists by their elements.
    @Override
    public String toString() {
        StringBuilder s = new StringBuilder(className).append('.').append(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) s.append(", ");
            s.append(describe(args[i]));
        }
        return s.append(')').toString();
    }

    static String describe(Object arg) {
        if (arg == null) return "null";
        if (Proxy.isProxyClass(arg.getClass())) return arg.getClass().getInterfaces()[0].getSimpleName();
        if (arg instanceof List<?>) {
            StringBuilder s = new StringBuilder("[");
            List<?> list = (List<?>) arg;
            for (int i = 0; i < list.size(); ++i) {
                if (i > 0) s.append(", ");
                s.append(describe(list.get(i)));
            }
            return s.append(']').toString();
        }
        if (arg instanceof Object[]) return Arrays.toString((Object[]) arg);
        return String.valueOf(arg);
    }
}
