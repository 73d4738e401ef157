/*
 * Unpacks the variant held by a Value into C++ types. An accessor finds the alternative it wants
 * or throws a JavaError naming the kind it expected. Null is the monostate alternative: the string
 * and object accessors return an empty result for it, while the numeric and boolean ones throw.
 */
#include "Engine/Java/Java.h"

namespace Engine::Java
{
namespace
{
template <class T> const T& Expect(const Value::Data& data, const char* kind)
{
    if (const T* value = std::get_if<T>(&data)) return *value;
    throw JavaError(std::string("expected a Java ") + kind);
}
} // namespace

Value::Value(Object value)
{
    // A null Object is never stored, so IsNull needs to test only for monostate.
    if (value) data = std::move(value);
}

bool Value::IsNull() const
{
    return std::holds_alternative<std::monostate>(data);
}

std::string Value::AsString() const
{
    if (IsNull()) return {};
    return Expect<std::string>(data, "string");
}

std::string Value::AsText() const
{
    if (IsNull()) return {};
    if (const auto* text = std::get_if<std::string>(&data)) return *text;
    return CallStatic("java.lang.String", "valueOf", {*this}).AsString();
}

std::int32_t Value::AsInt() const
{
    return Expect<std::int32_t>(data, "int");
}

std::int64_t Value::AsLong() const
{
    // An int widens to long without loss; AsInt does not narrow a long, it throws.
    if (const auto* i = std::get_if<std::int32_t>(&data)) return *i;
    return Expect<std::int64_t>(data, "long");
}

bool Value::AsBool() const
{
    return Expect<bool>(data, "boolean");
}

double Value::AsDouble() const
{
    return Expect<double>(data, "double");
}

Object Value::AsObject() const
{
    if (IsNull()) return {};
    return Expect<Object>(data, "object");
}

} // namespace Engine::Java
