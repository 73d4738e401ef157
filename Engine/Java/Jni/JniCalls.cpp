/*
 * Carries out the public calls on Java objects and classes by way of static helper methods on the
 * Java side, which receive the target, the member's name and the boxed arguments. Results become
 * C++ values or global references before the call's local frame is popped, and a pending exception
 * becomes a JavaError. The same file keeps the run's one activity and ties C++ implementations to
 * their Java proxies by id.
 */
#include "Engine/Java/Jni/Jni.h"

#include "Engine/Java/Delivery.h"

#include <mutex>

namespace Engine::Java
{
namespace
{
using namespace Jni;

// On desktop the stand-in's jar brings the activity class.
constexpr const char* HOST_ACTIVITY = "android.app.Activity";

// Every call goes through one of the reflective helpers, in a local frame of its own; what
// Java threw comes back as JavaError and leaves nothing pending.
template <class... Extra>
Value Through(jmethodID helper, std::string_view what, const std::vector<Value>& args, Extra... extra)
{
    JNIEnv* env = Env();
    LocalFrame frame(env, 16);
    jobjectArray array = ToJava(env, args);
    // The extras are evaluated here, inside the frame, so strings they create are popped with it.
    // Their order must match the helper's parameters: for an instance call, the object, the method
    // name, then the array.
    jobject result = env->CallStaticObjectMethod(Classes().invoke, helper, extra(env)..., array);
    Check(env, what);
    // The result is a local reference of this frame, so it is converted before the frame's
    // destructor runs.
    return FromJava(env, result);
}

auto Pass(jobject object)
{
    return [object](JNIEnv*) { return object; };
}

// Holds only a view and makes the Java string later, so the text must outlive the call to Through.
auto Text(std::string_view text)
{
    return [text](JNIEnv* env) { return static_cast<jobject>(ToJava(env, text)); };
}

std::string Named(std::string_view owner, std::string_view member)
{
    return std::string(owner) + "." + std::string(member);
}
} // namespace

Value Object::Call(std::string_view method, std::vector<Value> args) const
{
    if (IsNull()) throw JavaError("java.lang.NullPointerException: " + std::string(method) + " on a null object");
    return Through(Classes().call, method, args, Pass(Handle(*this)), Text(method));
}

bool Object::IsSameObject(const Object& other) const
{
    // Two null objects are the same and a null never equals a live one; neither case needs the VM.
    if (IsNull() || other.IsNull()) return IsNull() == other.IsNull();
    return Env()->IsSameObject(Handle(*this), Handle(other)) == JNI_TRUE;
}

std::string Object::ToString() const
{
    if (IsNull()) return "null";
    JNIEnv* env = Env();
    LocalFrame frame(env, 4);
    auto text = static_cast<jstring>(env->CallObjectMethod(Handle(*this), Classes().toString));
    Check(env, "toString");
    return FromJava(env, text);
}

Value Class::CallStatic(std::string_view method, std::vector<Value> args) const
{
    return Through(Classes().callStatic, Named(name, method), args, Pass(Handle(object)), Text(method));
}

Object Class::New(std::vector<Value> args) const
{
    return Through(Classes().create, Named(name, "<init>"), args, Pass(Handle(object))).AsObject();
}

Value Class::GetStatic(std::string_view field) const
{
    // Env() comes before Classes(), because booting the VM is what fills the cache. The helper
    // takes no argument array, so Through does not fit.
    JNIEnv* env = Env();
    LocalFrame frame(env, 4);
    jobject result = env->CallStaticObjectMethod(Classes().invoke, Classes().getStatic, Handle(object), ToJava(env, field));
    Check(env, Named(name, field));
    return FromJava(env, result);
}

Class FindClass(std::string_view name)
{
    JNIEnv* env = Env();
    LocalFrame frame(env, 4);
    jobject found = env->CallStaticObjectMethod(Classes().invoke, Classes().find, ToJava(env, name));
    Check(env, "finding class " + std::string(name));
    return Class(std::string(name), Hold(env, found));
}

Value CallStatic(std::string_view className, std::string_view method, std::vector<Value> args)
{
    return FindClass(className).CallStatic(method, std::move(args));
}

Object New(std::string_view className, std::vector<Value> args)
{
    return FindClass(className).New(std::move(args));
}

namespace
{
// One activity for the whole run, as a phone's app has its own.
struct Host
{
    std::mutex mutex;
    Object activity;
};

Host& TheHost()
{
    static Host& host = *new Host;
    return host;
}
} // namespace

Object HostActivity()
{
    Host& host = TheHost();
    // Held while the activity is made, so two threads cannot each make one. If New throws, the
    // field stays null and the next call tries again.
    std::lock_guard lock(host.mutex);
    // The executable starts its own VM and so has no activity of a host: it makes one.
    if (!host.activity) host.activity = New(HOST_ACTIVITY);
    return host.activity;
}

void SetHostActivity(Object activity)
{
    Host& host = TheHost();
    std::lock_guard lock(host.mutex);
    host.activity = std::move(activity);
}

Object Implement(std::shared_ptr<Interface> implementation)
{
    if (!implementation) return {};
    JNIEnv* env = Env();
    // This reference outlives the move below, because the id table then owns the object it points
    // into.
    const std::string& name = implementation->JavaInterface();
    // Registered first, since the proxy is created with the id it will call back with.
    const std::int64_t id = Delivery::Add(std::move(implementation));
    LocalFrame frame(env, 4);
    jobject proxy =
        env->CallStaticObjectMethod(Classes().nativeInterface, Classes().implement, ToJava(env, std::string_view(name)),
                                   static_cast<jlong>(id));
    try
    {
        Check(env, "implementing " + name);
    }
    catch (const JavaError&)
    {
        // The caller gets no proxy, so the id is given back here; otherwise the table would go on
        // holding the implementation.
        Delivery::Release(id);
        throw;
    }
    return Hold(env, proxy);
}

} // namespace Engine::Java
