#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Calls into Java: on desktop a JVM booted on first use with the platform jars on its class
// path, on a phone the system VM; in a build without Java every call fails with JavaError.
// Calls are made from the main thread; what Java calls back arrives there at the next frame.
namespace Engine::Java
{

// A Java exception, caught and cleared right after the call that raised it, or a call that
// could not be made (no VM, a null object). what() is the exception's text, such as
// "java.lang.IllegalStateException: boom".
class JavaError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Value;

// A Java object held by a global reference; copies share it, and the last copy releases it.
class Object
{
public:
    struct Ref;

    Object() = default;
    explicit Object(std::shared_ptr<Ref> ref) : ref(std::move(ref)) {}

    bool IsNull() const { return ref == nullptr; }
    explicit operator bool() const { return ref != nullptr; }
    // A public instance method, chosen by its name and the arguments' types.
    Value Call(std::string_view method, std::vector<Value> args = {}) const;
    bool IsSameObject(const Object& other) const;
    // The object's toString(); "null" for a null object.
    std::string ToString() const;

    const std::shared_ptr<Ref>& GetRef() const { return ref; }

private:
    std::shared_ptr<Ref> ref;
};

// An argument or a result: null, a primitive (boxed in Java), a string, or an object.
class Value
{
public:
    using Data = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, Object>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : data(value) {}
    Value(std::int32_t value) : data(value) {}
    Value(std::int64_t value) : data(value) {}
    Value(double value) : data(value) {}
    Value(const char* value) : data(std::string(value)) {}
    Value(std::string value) : data(std::move(value)) {}
    Value(Object value);

    bool IsNull() const;
    // Each throws JavaError when the value is of another kind; a null string reads as "".
    std::string AsString() const;
    // What Java's String.valueOf gives: a getter declared to return a number where the caller
    // expects text still reads; a null value reads as "".
    std::string AsText() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    bool AsBool() const;
    double AsDouble() const;
    // A null value reads as a null object.
    Object AsObject() const;

    const Data& GetData() const { return data; }

private:
    Data data;
};

// A Java class, looked up once and kept.
class Class
{
public:
    Class() = default;
    Class(std::string name, Object object) : name(std::move(name)), object(std::move(object)) {}

    const std::string& Name() const { return name; }
    const Object& GetObject() const { return object; }
    Value CallStatic(std::string_view method, std::vector<Value> args = {}) const;
    Object New(std::vector<Value> args = {}) const;
    Value GetStatic(std::string_view field) const;

private:
    std::string name;
    Object object;
};

// A Java interface implemented in C++. Java's calls arrive on the main thread at the next
// frame, whichever thread made them.
class Interface
{
public:
    explicit Interface(std::string javaInterface) : javaInterface(std::move(javaInterface)) {}
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;
    virtual ~Interface() = default;

    const std::string& JavaInterface() const { return javaInterface; }

    virtual void OnJavaCall(const std::string& method, const std::vector<Value>& args) = 0;
    // A JavaError raised while handling a call, or by a call this interface was passed to.
    virtual void OnJavaError(const JavaError& /*error*/) {}

private:
    std::string javaInterface;
};

// Whether this build reaches Java at all (a build without it, such as the browser's, does not);
// never starts a VM.
bool Built();
// Whether a VM runs; never starts one.
bool Started();
// Whether Java can be reached, starting the VM when it is not yet running.
bool Available();

Class FindClass(std::string_view name);
Value CallStatic(std::string_view className, std::string_view method, std::vector<Value> args = {});
Object New(std::string_view className, std::vector<Value> args = {});
// The activity the platform SDK works in: the one that loaded the game (a phone's, or the
// desktop's Java host), else one of the stand-in's made for the run.
Object HostActivity();
void SetHostActivity(Object activity);

// A Java proxy of the interface; it keeps `implementation` alive for as long as Java holds it.
Object Implement(std::shared_ptr<Interface> implementation);
// Reports `error` to the interface at the next frame, as a callback would arrive.
void PostError(std::shared_ptr<Interface> implementation, JavaError error);

// Runs on the main thread at the next frame; callable from any thread.
void Post(std::function<void()> work);
// Runs what was posted before this call (the frame service does this every frame); returns
// how many ran.
int DeliverPending();

} // namespace Engine::Java
