#include "Engine/Java/Jni/Jni.h"

#include "Engine/Java/Delivery.h"
#include "Engine/Log.h"

#include <atomic>
#include <mutex>

namespace Engine::Java::Jni
{
namespace
{
// What a phone's VM offers; the desktop's takes it too.
constexpr jint kVersion = JNI_VERSION_1_6;

struct Vm
{
    std::mutex mutex;
    // Set last, once the cache is complete, so a thread that sees it non-null may read the cache
    // without the lock.
    std::atomic<JavaVM*> vm{nullptr};
    // A VM runs in the process, even one that proved unusable.
    std::atomic<bool> created{false};
    // Guarded by the mutex, as is the failure text; once true, Create is not run again.
    bool tried = false;
    std::string failure;
    Cache cache{};
};

// Never destroyed: a VM cannot be started again in this process, and Java threads outlive main.
Vm& TheVm()
{
    static Vm& vm = *new Vm;
    return vm;
}

jclass GlobalClass(JNIEnv* env, const char* name)
{
    jclass local = env->FindClass(name);
    if (local == nullptr)
    {
        // Check cannot be used here: it describes the exception through Classes(), which is still
        // empty while the cache is being built. The same holds for Method and RegisterNatives
        // below.
        env->ExceptionClear();
        throw JavaError(std::string("class ") + name + " is not on the class path");
    }
    // FindClass gives a local reference, good on this thread alone; the cache is used from all
    // threads and also keeps the class, and so its method ids, from being unloaded.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

jmethodID Method(JNIEnv* env, jclass cls, const char* name, const char* signature, bool isStatic)
{
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, name, signature) : env->GetMethodID(cls, name, signature);
    if (id == nullptr)
    {
        env->ExceptionClear();
        throw JavaError(std::string("no method ") + name + signature);
    }
    return id;
}

void JNICALL NativeDeliver(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args)
{
    // Runs on the caller's Java thread: take what the call carries into C++ values and leave
    // the rest to the main thread. Nothing may be thrown back into Java from here.
    try
    {
        std::shared_ptr<Interface> target = Delivery::Find(id);
        // An id with no target left is ignored without a log line.
        if (!target) return;
        std::string name = FromJava(env, method);
        std::vector<Value> values;
        // A null array is read as a call with no arguments.
        const jsize count = args ? env->GetArrayLength(args) : 0;
        for (jsize i = 0; i < count; ++i)
        {
            jobject arg = env->GetObjectArrayElement(args, i);
            Check(env, "reading a callback argument");
            // Java's references end when this function returns, so each argument becomes a Value
            // now; objects get a global reference through FromJava. Deleting each local keeps a
            // long list from piling them up.
            values.push_back(FromJava(env, arg));
            env->DeleteLocalRef(arg);
        }
        Delivery::PostCall(std::move(target), std::move(name), std::move(values));
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("[Java] a callback was lost: ") + error.what());
    }
}

void JNICALL NativeRelease(JNIEnv*, jclass, jlong id)
{
    Delivery::Release(id);
}

Cache LookUp(JNIEnv* env)
{
    // Built in a local and returned whole, so one missing class or method throws and leaves the
    // shared cache untouched. A signature must match the Java declaration exactly: "(J)V" takes a
    // long and returns nothing.
    Cache c{};
    c.invoke = GlobalClass(env, "rail/engine/Invoke");
    c.nativeInterface = GlobalClass(env, "rail/engine/NativeInterface");
    c.object = GlobalClass(env, "java/lang/Object");
    c.string = GlobalClass(env, "java/lang/String");
    c.integer = GlobalClass(env, "java/lang/Integer");
    c.boolean = GlobalClass(env, "java/lang/Boolean");
    c.longClass = GlobalClass(env, "java/lang/Long");
    c.doubleClass = GlobalClass(env, "java/lang/Double");
    c.find = Method(env, c.invoke, "find", "(Ljava/lang/String;)Ljava/lang/Class;", true);
    c.callStatic = Method(env, c.invoke, "callStatic",
                          "(Ljava/lang/Class;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;", true);
    c.call = Method(env, c.invoke, "call", "(Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;",
                    true);
    c.create = Method(env, c.invoke, "create", "(Ljava/lang/Class;[Ljava/lang/Object;)Ljava/lang/Object;", true);
    c.getStatic = Method(env, c.invoke, "getStatic", "(Ljava/lang/Class;Ljava/lang/String;)Ljava/lang/Object;", true);
    c.implement = Method(env, c.nativeInterface, "implement", "(Ljava/lang/String;J)Ljava/lang/Object;", true);
    c.toString = Method(env, c.object, "toString", "()Ljava/lang/String;", false);
    c.integerOf = Method(env, c.integer, "valueOf", "(I)Ljava/lang/Integer;", true);
    c.booleanOf = Method(env, c.boolean, "valueOf", "(Z)Ljava/lang/Boolean;", true);
    c.longOf = Method(env, c.longClass, "valueOf", "(J)Ljava/lang/Long;", true);
    c.doubleOf = Method(env, c.doubleClass, "valueOf", "(D)Ljava/lang/Double;", true);
    c.intValue = Method(env, c.integer, "intValue", "()I", false);
    c.booleanValue = Method(env, c.boolean, "booleanValue", "()Z", false);
    c.longValue = Method(env, c.longClass, "longValue", "()J", false);
    c.doubleValue = Method(env, c.doubleClass, "doubleValue", "()D", false);

    // Names and signatures here must match the native methods declared in Java, and the count
    // passed below must match this table.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("deliver"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
         reinterpret_cast<void*>(&NativeDeliver)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&NativeRelease)},
    };
    if (env->RegisterNatives(c.nativeInterface, natives, 2) != 0)
    {
        env->ExceptionClear();
        throw JavaError("cannot bind the native interface methods");
    }
    return c;
}

// Caches the engine's classes and methods, on the thread that started or took the VM.
void Ready(Vm& state, JavaVM* vm, JNIEnv* env)
{
    state.cache = LookUp(env);
    Delivery::Start();
    state.vm.store(vm, std::memory_order_release);
}

JavaVM* Boot()
{
    Vm& state = TheVm();
    if (JavaVM* vm = state.vm.load(std::memory_order_acquire)) return vm;
    std::lock_guard lock(state.mutex);
    if (JavaVM* vm = state.vm.load()) return vm;
    if (!state.tried)
    {
        state.tried = true;
        JavaVM* vm = StartVm(state.failure);
        if (vm != nullptr)
        {
            state.created = true;
            try
            {
                JNIEnv* env = nullptr;
                if (vm->GetEnv(reinterpret_cast<void**>(&env), kVersion) != JNI_OK &&
                    vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
                    throw JavaError("cannot attach the booting thread");
                Ready(state, vm, env);
                Log::Info("[Java] VM started");
                return vm;
            }
            catch (const JavaError& error)
            {
                state.failure = error.what();
            }
        }
        Log::Warning("[Java] unavailable: " + state.failure);
    }
    throw JavaError("Java is unavailable: " + state.failure);
}

// Threads the VM did not start are attached on first use and detached when they end.
struct Attachment
{
    JavaVM* vm = nullptr;
    ~Attachment()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
} // namespace

jint TakeVm(JavaVM* vm)
{
    Vm& state = TheVm();
    std::lock_guard lock(state.mutex);
    state.tried = true;
    state.created = true;
    try
    {
        JNIEnv* env = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&env), kVersion) != JNI_OK)
            throw JavaError("the VM does not offer JNI 1.6");
        // This runs inside System.loadLibrary, where FindClass resolves through the loader of the
        // class that loads the game: the engine's classes found here bring that loader with them.
        Ready(state, vm, env);
        Log::Info("[Java] running in the host's VM");
        return kVersion;
    }
    catch (const JavaError& error)
    {
        state.failure = error.what();
        Log::Error("[Java] cannot take the host's VM: " + state.failure);
        return JNI_ERR;
    }
}

JNIEnv* Env()
{
    JavaVM* vm = Boot();
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kVersion) == JNI_OK) return env;
    // Attached as a daemon, so that the thread does not hold up a shutdown of the VM.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        throw JavaError("cannot attach this thread to the Java VM");
    // Reached just by threads attached here, so threads Java started, or that were attached
    // elsewhere, are not detached by it.
    thread_local Attachment attachment;
    attachment.vm = vm;
    return env;
}

const Cache& Classes()
{
    // Does not boot: the fields are null until Env() has succeeded once, so call that first.
    return TheVm().cache;
}

} // namespace Engine::Java::Jni

namespace Engine::Java
{

bool Built()
{
    return true;
}

bool Started()
{
    // Asks without booting, unlike Available(), which starts the VM on first use.
    return Jni::TheVm().vm.load() != nullptr;
}

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer cannot stop the VM's threads to scan them and crashes at exit: a process that
// started a VM goes unchecked, one that never did is checked as usual.
extern "C" int __lsan_is_turned_off()
{
    return Jni::TheVm().created.load() ? 1 : 0;
}
#endif

bool Available()
{
    try
    {
        Jni::Env();
        return true;
    }
    catch (const JavaError&)
    {
        return false;
    }
}

} // namespace Engine::Java
