#pragma once

#include "Engine/Java/Java.h"

#include <jni.h>
#include <string_view>

// The JNI side of the interop, shared by its files.
namespace Engine::Java
{
struct Object::Ref
{
    explicit Ref(jobject global) : global(global) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref();
    jobject global;
};
} // namespace Engine::Java

namespace Engine::Java::Jni
{
// Classes and methods looked up once, on the thread that booted the VM.
struct Cache
{
    jclass invoke, nativeInterface, object, string, integer, boolean, longClass, doubleClass;
    jmethodID find, callStatic, call, create, getStatic, implement;
    jmethodID toString;
    jmethodID integerOf, booleanOf, longOf, doubleOf;
    jmethodID intValue, booleanValue, longValue, doubleValue;
};

// Boots a VM of the process's own from the JDK's libjvm; null, with the reason, when none
// will start.
JavaVM* StartVm(std::string& failure);

// Takes the VM that loaded the game's library (JNI_OnLoad) instead of starting one; the JNI
// version it needs, or JNI_ERR.
jint TakeVm(JavaVM* vm);

// This thread's environment, booting the VM on first use and attaching threads it has not
// seen; throws JavaError when there is no VM.
JNIEnv* Env();
const Cache& Classes();

// Throws JavaError (and logs it, with `what` naming the call) when an exception is pending.
void Check(JNIEnv* env, std::string_view what);

// Pops the local references of one call, however it ends.
class LocalFrame
{
public:
    LocalFrame(JNIEnv* env, int capacity);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env;
};

jobject Handle(const Object& object);
Object Hold(JNIEnv* env, jobject local);
jstring ToJava(JNIEnv* env, std::string_view text);
std::string FromJava(JNIEnv* env, jstring text);
// A Java String[] (a host's command line); a null array has none.
std::vector<std::string> FromJava(JNIEnv* env, jobjectArray strings);
jobject ToJava(JNIEnv* env, const Value& value);
Value FromJava(JNIEnv* env, jobject value);
jobjectArray ToJava(JNIEnv* env, const std::vector<Value>& values);
} // namespace Engine::Java::Jni
