/*
 * Converts strings, primitives and objects between C++ and JNI, and turns a pending Java exception
 * into a JavaError. What goes to Java is a local reference that lasts until the surrounding frame
 * ends; what comes back is C++ data or a global reference that outlives the frame. Boxing and
 * unboxing use the classes and method ids cached when the VM was made ready, so they must not run
 * before that.
 */
#include "Engine/Java/Jni/Jni.h"

#include "Engine/Java/Utf16.h"
#include "Engine/Log.h"

namespace Engine::Java
{

Object::Ref::~Ref()
{
    // Released on whatever thread drops the last copy; Env() attaches it if need be.
    try
    {
        // Env() throws when there is no VM, and an exception leaving a destructor would end the
        // process, so it is swallowed below.
        Jni::Env()->DeleteGlobalRef(global);
    }
    catch (const JavaError&)
    {
    }
}

} // namespace Engine::Java

namespace Engine::Java::Jni
{
namespace
{
std::string Describe(JNIEnv* env, jthrowable thrown)
{
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, Classes().toString));
    // toString() is Java code and may itself throw or return null; a fixed text then stands in and
    // nothing is left pending.
    if (env->ExceptionCheck() || text == nullptr)
    {
        env->ExceptionClear();
        return "a Java exception";
    }
    std::string result = FromJava(env, text);
    env->DeleteLocalRef(text);
    return result;
}
} // namespace

void Check(JNIEnv* env, std::string_view what)
{
    if (!env->ExceptionCheck()) return;
    // The throwable is fetched before the clear, which would lose it, and cleared before Describe,
    // which calls into Java and may not do so with an exception pending. An
    // IllegalStateException("boom") is logged with the call's name in front, but thrown as just
    // "java.lang.IllegalStateException: boom".
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = Describe(env, thrown);
    env->DeleteLocalRef(thrown);
    Log::Error("[Java] " + std::string(what) + ": " + text);
    throw JavaError(text);
}

LocalFrame::LocalFrame(JNIEnv* env, int capacity) : env(env)
{
    // When the push fails, Check throws from the constructor, so the destructor does not run and
    // no unmatched frame is popped.
    if (env->PushLocalFrame(capacity) != 0) Check(env, "PushLocalFrame");
}

LocalFrame::~LocalFrame()
{
    env->PopLocalFrame(nullptr);
}

jobject Handle(const Object& object)
{
    // The handle is borrowed: it stays valid only while a copy of the object lives, and the caller
    // must not delete it.
    return object ? object.GetRef()->global : nullptr;
}

Object Hold(JNIEnv* env, jobject local)
{
    if (local == nullptr) return {};
    jobject global = env->NewGlobalRef(local);
    // Without this test a failed allocation would look like a null object.
    if (global == nullptr) throw JavaError("java.lang.OutOfMemoryError: no global reference left");
    return Object(std::make_shared<Object::Ref>(global));
}

jstring ToJava(JNIEnv* env, std::string_view text)
{
    // NewStringUTF takes modified UTF-8, which spells characters past the BMP differently.
    const std::u16string units = ToUtf16(text);
    // The length counts UTF-16 units, not characters or bytes: U+1F600 is four bytes in UTF-8 and
    // two units here.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    Check(env, "NewString");
    return result;
}

std::string FromJava(JNIEnv* env, jstring text)
{
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    Check(env, "GetStringRegion");
    return ToUtf8(units);
}

std::vector<std::string> FromJava(JNIEnv* env, jobjectArray strings)
{
    std::vector<std::string> texts;
    const jsize count = strings ? env->GetArrayLength(strings) : 0;
    for (jsize i = 0; i < count; ++i)
    {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(strings, i));
        texts.push_back(FromJava(env, text));
        // Freed in each pass, so the live local references do not grow with the array's length.
        env->DeleteLocalRef(text);
    }
    return texts;
}

jobject ToJava(JNIEnv* env, const Value& value)
{
    const Cache& c = Classes();
    jobject result = std::visit(
        [&](const auto& v) -> jobject {
            using T = std::decay_t<decltype(v)>;
            // Objects get a fresh local reference, so that whatever the kind, the caller may
            // delete the result without touching the global one.
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, bool>)
                return env->CallStaticObjectMethod(c.boolean, c.booleanOf, static_cast<jboolean>(v));
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return env->CallStaticObjectMethod(c.integer, c.integerOf, static_cast<jint>(v));
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return env->CallStaticObjectMethod(c.longClass, c.longOf, static_cast<jlong>(v));
            else if constexpr (std::is_same_v<T, double>)
                return env->CallStaticObjectMethod(c.doubleClass, c.doubleOf, static_cast<jdouble>(v));
            else if constexpr (std::is_same_v<T, std::string>)
                return ToJava(env, std::string_view(v));
            else
                return env->NewLocalRef(Handle(v));
        },
        value.GetData());
    // A null result can mean a null value or a failed call; only the pending exception tells them
    // apart.
    Check(env, "boxing an argument");
    return result;
}

Value FromJava(JNIEnv* env, jobject value)
{
    if (value == nullptr) return {};
    const Cache& c = Classes();
    Value result;
    // Only these five classes are unpacked: an Integer 7 becomes an int32 7, while a Float or
    // Short stays an Object. The comparison with JNI_TRUE matters, as a bare jboolean would
    // promote to int and be stored as a number.
    if (env->IsInstanceOf(value, c.string))
        result = FromJava(env, static_cast<jstring>(value));
    else if (env->IsInstanceOf(value, c.integer))
        result = static_cast<std::int32_t>(env->CallIntMethod(value, c.intValue));
    else if (env->IsInstanceOf(value, c.boolean))
        result = env->CallBooleanMethod(value, c.booleanValue) == JNI_TRUE;
    else if (env->IsInstanceOf(value, c.longClass))
        result = static_cast<std::int64_t>(env->CallLongMethod(value, c.longValue));
    else if (env->IsInstanceOf(value, c.doubleClass))
        result = static_cast<double>(env->CallDoubleMethod(value, c.doubleValue));
    else
        return Hold(env, value);
    Check(env, "unboxing a result");
    return result;
}

jobjectArray ToJava(JNIEnv* env, const std::vector<Value>& values)
{
    // An empty list gives an array of length zero, not null.
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(values.size()), Classes().object, nullptr);
    Check(env, "NewObjectArray");
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        jobject element = ToJava(env, values[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        Check(env, "SetObjectArrayElement");
        env->DeleteLocalRef(element);
    }
    return array;
}

} // namespace Engine::Java::Jni
