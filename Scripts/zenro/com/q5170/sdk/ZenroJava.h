#pragma once

#include "Engine/Java/Java.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the bridge's classes share: the error path of a Java call, listener plumbing, and the
// reading of Java lists.
namespace com::q5170::sdk
{
// The code a listener's error handler gets when the call never reached the SDK: a Java
// exception, a record that cannot be read, or no Java at all. The message says which.
inline constexpr int JAVA_ERROR_CODE = -1;

// Runs `call`; when it fails on the Java side, the failure reaches `listener`'s error handler
// at the next frame, like any SDK answer, and the caller's state stays as it was.
void Attempt(const std::shared_ptr<Engine::Java::Interface>& listener, const std::function<void()>& call);

// A listener's Java proxy, or null for no listener.
Engine::Java::Value Proxy(std::shared_ptr<Engine::Java::Interface> listener);

// Argument `index` of a Java callback; a missing one is an error of that callback.
const Engine::Java::Value& Arg(const std::vector<Engine::Java::Value>& args, std::size_t index);

// The elements of a Java list in Java order ("size" once, then "get" for each index); none
// for a null list.
std::vector<Engine::Java::Value> JavaListItems(const Engine::Java::Object& list);

template <class Record> std::vector<Record> JavaList(const Engine::Java::Object& list)
{
    std::vector<Record> records;
    for (const Engine::Java::Value& item : JavaListItems(list))
        records.emplace_back(item.AsObject());
    return records;
}

std::vector<std::string> JavaStringList(const Engine::Java::Object& list);

// A listener of the SDK with one success callback and one (int code, String message) error
// callback; a Java error on its way reaches the error handler with JAVA_ERROR_CODE.
class ResultListener : public Engine::Java::Interface
{
public:
    ResultListener(std::string javaInterface, std::string successCallback, std::string errorCallback);

    void OnJavaCall(const std::string& method, const std::vector<Engine::Java::Value>& args) final;
    void OnJavaError(const Engine::Java::JavaError& error) final;

protected:
    virtual void Succeed(const std::vector<Engine::Java::Value>& args) = 0;
    virtual void Fail(int code, const std::string& message) = 0;

private:
    std::string successCallback;
    std::string errorCallback;
};
} // namespace com::q5170::sdk
