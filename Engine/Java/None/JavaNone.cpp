#include "Engine/Java/Java.h"

// A build without Java (the browser): nothing starts, and every call fails the way a missing
// VM does, so callers report the platform as unavailable through their usual error path.
namespace Engine::Java
{
struct Object::Ref
{
};

namespace
{
[[noreturn]] void Unavailable()
{
    throw JavaError("Java is unavailable: this build has no Java VM");
}
} // namespace

Value Object::Call(std::string_view, std::vector<Value>) const
{
    Unavailable();
}

bool Object::IsSameObject(const Object& other) const
{
    return IsNull() && other.IsNull();
}

std::string Object::ToString() const
{
    return "null";
}

Value Class::CallStatic(std::string_view, std::vector<Value>) const
{
    Unavailable();
}

Object Class::New(std::vector<Value>) const
{
    Unavailable();
}

Value Class::GetStatic(std::string_view) const
{
    Unavailable();
}

bool Built()
{
    return false;
}

bool Started()
{
    return false;
}

bool Available()
{
    return false;
}

Class FindClass(std::string_view)
{
    Unavailable();
}

Value CallStatic(std::string_view, std::string_view, std::vector<Value>)
{
    Unavailable();
}

Object New(std::string_view, std::vector<Value>)
{
    Unavailable();
}

Object HostActivity()
{
    Unavailable();
}

void SetHostActivity(Object) {}

Object Implement(std::shared_ptr<Interface>)
{
    Unavailable();
}

} // namespace Engine::Java
