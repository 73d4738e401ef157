/*
 * Shared plumbing between the C++ callers and the Java SDK. An outgoing call runs under Attempt
 * with its listener wrapped by Proxy; the answer returns through ResultListener, which sorts the
 * callback by method name into Succeed or Fail.
 */
#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"

using Engine::Java::JavaError;
using Engine::Java::Object;
using Engine::Java::Value;

namespace com::q5170::sdk
{

void Attempt(const std::shared_ptr<Engine::Java::Interface>& listener, const std::function<void()>& call)
{
    // Only JavaError is turned into a listener error; another exception type passes on to the
    // caller.
    try
    {
        call();
    }
    catch (const JavaError& error)
    {
        Engine::Java::PostError(listener, error);
    }
}

Value Proxy(std::shared_ptr<Engine::Java::Interface> listener)
{
    return Engine::Java::Implement(std::move(listener));
}

const Value& Arg(const std::vector<Value>& args, std::size_t index)
{
    // The message counts from one: index 1 with a single argument reports argument 2 as absent.
    if (index >= args.size()) throw JavaError("a callback came without argument " + std::to_string(index + 1));
    return args[index];
}

std::vector<Value> JavaListItems(const Object& list)
{
    std::vector<Value> items;
    if (!list) return items;
    // A Java failure here or in a get throws, so no partial list is returned.
    const int size = list.Call("size").AsInt();
    for (int i = 0; i < size; ++i)
        items.push_back(list.Call("get", {i}));
    return items;
}

std::vector<std::string> JavaStringList(const Object& list)
{
    std::vector<std::string> strings;
    for (const Value& item : JavaListItems(list))
        strings.push_back(item.AsString());
    return strings;
}

// Inside the parentheses the names mean the parameters, so each text is moved into the member of
// the same name.
ResultListener::ResultListener(std::string javaInterface, std::string successCallback, std::string errorCallback)
    : Interface(std::move(javaInterface)), successCallback(std::move(successCallback)),
      errorCallback(std::move(errorCallback))
{
}

void ResultListener::OnJavaCall(const std::string& method, const std::vector<Value>& args)
{
    // A method matching neither name is ignored.
    if (method == successCallback)
        Succeed(args);
    else if (method == errorCallback)
        Fail(Arg(args, 0).AsInt(), Arg(args, 1).AsString());
}

void ResultListener::OnJavaError(const JavaError& error)
{
    Fail(JAVA_ERROR_CODE, error.what());
}

} // namespace com::q5170::sdk
